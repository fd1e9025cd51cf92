#pragma once
// Text as the components count it: UTF-16 code units. UTF-8 appears only at the edges
// (files, the backends, test output).

#include "TickrowExport.h"

#include <string>
#include <string_view>

using String = std::u16string;

// Invalid UTF-8 becomes U+FFFD; never throws.
TICKROW_API String UTF8ToString(std::string_view Utf8);
// The byte offset of the first sequence that is not valid UTF-8 (a stray or missing
// continuation byte, an overlong form, a surrogate, beyond U+10FFFF), or npos. Readers of
// outside text refuse such text with this position instead of decoding it to U+FFFD.
TICKROW_API std::size_t InvalidUTF8Offset(std::string_view Utf8);
// Unpaired surrogates become U+FFFD.
TICKROW_API std::string StringToUTF8(std::u16string_view Text);
// Appends CodePoint as one code unit, or as a surrogate pair beyond U+FFFF.
TICKROW_API void AppendCodePoint(String& Out, char32_t CodePoint);

// For literals written as UTF-8 in source: S("Salary = ").
inline String S(const char* Utf8) { return UTF8ToString(Utf8); }

TICKROW_API String IntToStr(long long Value);
TICKROW_API String Trim(const String& Text);
TICKROW_API String UpperCase(const String& Text);   // ASCII only, like the platform's UpperCase
TICKROW_API String LowerCase(const String& Text);
