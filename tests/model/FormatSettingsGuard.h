#pragma once
// Tests switch the global format settings; this puts them back whatever happens.

#include "SysUtils.h"

class TFormatSettingsGuard {
public:
    TFormatSettingsGuard() : FSaved(FormatSettings) {}
    ~TFormatSettingsGuard() { FormatSettings = FSaved; }
    TFormatSettingsGuard(const TFormatSettingsGuard&) = delete;
    TFormatSettingsGuard& operator=(const TFormatSettingsGuard&) = delete;

private:
    TFormatSettings FSaved;
};

// Settings of a comma-decimal locale: ',' for decimals, '.' for thousands and dates.
inline TFormatSettings CommaSettings()
{
    TFormatSettings s = TFormatSettings::Invariant();
    s.DecimalSeparator = u',';
    s.ThousandSeparator = u'.';
    s.DateSeparator = u'.';
    s.ShortDateFormat = u"dd/mm/yyyy";
    return s;
}
