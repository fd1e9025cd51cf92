#pragma once
// Tests switch the global format settings; this puts them back whatever happens.

#include "SysUtils.h"

class TSettingsGuard {
public:
    TSettingsGuard() : FSaved(FormatSettings) {}
    ~TSettingsGuard() { FormatSettings = FSaved; }
    TSettingsGuard(const TSettingsGuard&) = delete;
    TSettingsGuard& operator=(const TSettingsGuard&) = delete;

private:
    TFormatSettings FSaved;
};

inline TFormatSettings CommaSettings()
{
    TFormatSettings s = TFormatSettings::Invariant();
    s.DecimalSeparator = u',';
    s.ThousandSeparator = u'.';
    s.DateSeparator = u'.';
    s.ShortDateFormat = u"dd/mm/yyyy";
    return s;
}
