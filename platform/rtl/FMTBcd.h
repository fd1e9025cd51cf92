#pragma once
// Exact decimal numbers: what decimal columns of a database hold, and what sums over them add
// up in, digit for digit, where a double would round.

#include "TickrowExport.h"
#include "UnicodeString.h"

#include <string>

// An exact decimal number of any length: a sign, its digits, and how many of them follow the
// decimal point (the scale, kept as given: 12.50 has two). Zero is never negative.
class TICKROW_API TBcd {
public:
    TBcd() = default;

    bool IsZero() const { return FDigits.empty(); }
    bool IsNegative() const { return FNegative; }
    // Digits after the decimal point.
    int Scale() const { return FScale; }
    // Digits before the decimal point: 0 for 0.5.
    int WholeDigits() const;

    TBcd operator-() const;
    friend TBcd operator+(const TBcd& A, const TBcd& B);
    friend TBcd operator-(const TBcd& A, const TBcd& B) { return A + -B; }
    TBcd& operator+=(const TBcd& B) { return *this = *this + B; }
    TBcd& operator-=(const TBcd& B) { return *this = *this - B; }
    // By value: 1.5 equals 1.50.
    friend int CompareBcd(const TBcd& A, const TBcd& B);
    friend bool operator==(const TBcd& A, const TBcd& B) { return CompareBcd(A, B) == 0; }

    // The same number with Digits after the point, rounded half away from zero when shorter.
    TBcd Rounded(int Digits) const;
    // Without the zeros that end its fraction (12.50 -> 12.5, 3.00 -> 3).
    TBcd Trimmed() const;

    // "[-]digits[.digits][e[+-]digits]" with Separator as the point, spaces around allowed.
    friend bool TryStrToBcd(const String& Text, TBcd& Value, char16_t Separator);
    friend String BcdToStr(const TBcd& Value, char16_t Separator);
    friend double BcdToDouble(const TBcd& Value);

private:
    void Normalize();

    bool FNegative = false;
    std::string FDigits;   // the digits of the number without its point; no leading zeros
    int FScale = 0;
};

// The class's friends, declared again to export them.
TICKROW_API TBcd operator+(const TBcd& A, const TBcd& B);
TICKROW_API int CompareBcd(const TBcd& A, const TBcd& B);

TICKROW_API bool TryStrToBcd(const String& Text, TBcd& Value, char16_t Separator = u'.');
// EConvertError naming the text when it is no decimal number.
TICKROW_API TBcd StrToBcd(const String& Text, char16_t Separator = u'.');
// Every digit of the scale: 12.50 stays "12.50".
TICKROW_API String BcdToStr(const TBcd& Value, char16_t Separator = u'.');
// The nearest double.
TICKROW_API double BcdToDouble(const TBcd& Value);
// The shortest decimal that reads back as Value; EConvertError for infinities and NaN.
TICKROW_API TBcd DoubleToBcd(double Value);
