/*
 * Turns a record's values into its packed bytes and back. PackedSize measures the values and notes
 * in FNarrow which texts fit in a byte a character; PackInto then writes the bitmap, the fixed
 * fields and the texts, relying on those notes. Unpack reads one field again, and StoredSize
 * recovers the length of a packed record from the record itself. The text helpers take whole
 * blocks where they can and fall back to single characters for the shortest texts.
 */
#include "TRecordStore.h"

#include "Exceptions.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// A text whose characters all fit in one byte (the usual case) is kept one byte a character;
// the top bit of its length says so.
constexpr std::uint32_t NarrowFlag = 0x80000000u;

// Reads through memcpy because a block can start at any character, so its address need not suit a
// 64-bit load.
template <typename T>
T Load(const void* At)
{
    T value;
    std::memcpy(&value, At, sizeof value);
    return value;
}

// Names and codes are short: texts are looked at in blocks of 8 or 4 characters, the last
// block overlapping the one before, so that a text costs a branch on its length's size
// class and not one per character.
bool IsNarrow(const String& Text)
{
    const char16_t* c = Text.data();
    const std::size_t n = Text.size();
#if defined(__SSE2__)
    // With 11 characters the last block covers 3 to 10 and the loop adds 0 to 7; with 8 the loop
    // does not run. Shorter texts must not come here, as c + n - 8 would lie before their start.
    if (n >= 8) {
        __m128i all = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + n - 8));
        for (std::size_t i = 0; i + 8 < n; i += 8)
            all = _mm_or_si128(all, _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + i)));
        // The shift leaves just the high byte of each character. A lane equal to zero sets two
        // bits of the mask, so 0xFFFF means that all eight high bytes are zero.
        const __m128i high = _mm_srli_epi16(all, 8);
        return _mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) == 0xFFFF;
    }
#endif
    constexpr std::uint64_t HighBytes = 0xFF00FF00FF00FF00ULL;
    if (n >= 4) {
        std::uint64_t all = Load<std::uint64_t>(c + n - 4);
        for (std::size_t i = 0; i + 4 < n; i += 4)
            all |= Load<std::uint64_t>(c + i);
        return (all & HighBytes) == 0;
    }
    char16_t all = 0;
    for (std::size_t i = 0; i < n; ++i)
        all |= c[i];
    // An empty text gets here with all still 0 and counts as narrow.
    return all <= 0xFF;
}

// The low bytes of four narrow characters.
std::uint32_t NarrowWord(const char16_t* From)
{
    // Drops each high byte and closes the gaps: "abcd" loads as 0x0064006300620061 on a
    // little-endian machine and becomes 0x64636261, whose bytes in memory are again a, b, c, d.
    const auto w = Load<std::uint64_t>(From);
    if constexpr (std::endian::native == std::endian::little)
        return static_cast<std::uint32_t>((w & 0xFF) | ((w >> 8) & 0xFF00) | ((w >> 16) & 0xFF0000) | ((w >> 24) & 0xFF000000));
    std::uint32_t bytes = 0;
    for (int k = 0; k < 4; ++k)
        reinterpret_cast<unsigned char*>(&bytes)[k] = static_cast<unsigned char>(From[k]);
    return bytes;
}

// The low bytes of N narrow characters.
void CopyNarrow(std::byte* To, const char16_t* From, std::size_t N)
{
#if defined(__SSE2__)
    if (N >= 8) {
        // Every character is below 256, so packing with saturation keeps it as it is.
        const auto pack8 = [&](std::size_t I) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(From + I));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(To + I), _mm_packus_epi16(v, v));
        };
        for (std::size_t i = 0; i + 8 < N; i += 8)
            pack8(i);
        // The last block may write some bytes a second time, with the same values, which spares a
        // loop for the tail.
        pack8(N - 8);
        return;
    }
#endif
    if (N >= 4) {
        for (std::size_t i = 0; i + 4 < N; i += 4) {
            const std::uint32_t bytes = NarrowWord(From + i);
            std::memcpy(To + i, &bytes, sizeof bytes);
        }
        const std::uint32_t last = NarrowWord(From + N - 4);
        std::memcpy(To + N - 4, &last, sizeof last);
        return;
    }
    for (std::size_t i = 0; i < N; ++i)
        To[i] = std::byte{static_cast<unsigned char>(From[i])};
}

// The flag changes the width of a character, not the count: a head of 0x80000005 stands for 5
// bytes, 0x00000005 for 10.
std::size_t TextBytes(std::uint32_t Head)
{
    std::size_t len = Head & ~NarrowFlag;
    return Head & NarrowFlag ? len : len * sizeof(char16_t);
}

} // namespace

// Finds one length per text field whatever the record holds, because a null text is stored with
// length 0. The layout walked here must stay the one PackInto writes.
std::size_t TRecordStore::StoredSize(const TNode* Node) const
{
    const std::byte* text = Node->Data() + FFixedSize;
    std::size_t size = FFixedSize;
    for (std::size_t i = 0; i < FKind.size(); ++i)
        if (FKind[i] == StorageIndex::Text) {
            std::uint32_t head = 0;
            std::memcpy(&head, text, sizeof head);
            const std::size_t bytes = sizeof head + TextBytes(head);
            text += bytes;
            size += bytes;
        }
    return size;
}

// Values must hold one entry per field. Each text takes 4 bytes for its length plus its
// characters: "Bob" takes 7, three characters with one above 0xFF take 10, and a null takes 4.
std::size_t TRecordStore::PackedSize(const std::vector<TFieldValue>& Values) const
{
    TICKROW_ASSERT(static_cast<int>(Values.size()) == FDefs.Count());
    std::size_t size = FFixedSize;
    for (std::size_t t = 0; t < FTextFields.size(); ++t) {
        const String* s = std::get_if<String>(&Values[static_cast<std::size_t>(FTextFields[t])]);
        const bool narrow = s && IsNarrow(*s);
        // PackInto reads this note instead of testing the text again, so it must run with the same
        // Values before PackedSize is called for others.
        FNarrow[t] = narrow;
        size += sizeof(std::uint32_t) + (s ? s->size() * (narrow ? 1 : sizeof(char16_t)) : 0);
    }
    return size;
}

// Data must have room for Size bytes, the result of PackedSize for these same Values.
void TRecordStore::PackInto(std::byte* Data, std::size_t Size, const std::vector<TFieldValue>& Values) const
{
    // Locals throughout: every write through a std::byte may alias the vectors' own fields.
    const TFieldValue* values = Values.data();
    // The null bitmap, then the fixed fields, a null one left zero.
    for (std::size_t b = 0; b < FBitmapSize; ++b)
        Data[b] = std::byte{0};
    const TFixedField* fixed = FFixedFields.data();
    const std::size_t fixedCount = FFixedFields.size();
    for (std::size_t f = 0; f < fixedCount; ++f) {
        const std::size_t i = fixed[f].Field;
        const TFieldValue& v = values[i];
        std::byte* at = Data + fixed[f].Offset;
        const long long zero = 0;
        TICKROW_ASSERT(v.index() == StorageIndex::Null || v.index() == fixed[f].Kind);
        switch (v.index()) {
        case StorageIndex::Integer: std::memcpy(at, std::get_if<long long>(&v), sizeof(long long)); break;
        case StorageIndex::Float: std::memcpy(at, std::get_if<double>(&v), sizeof(double)); break;
        case StorageIndex::Boolean: *at = std::byte{static_cast<unsigned char>(*std::get_if<bool>(&v) ? 1 : 0)}; break;
        default:
            // Field 10, for example, is bit 2 of byte 1.
            Data[i / 8] |= std::byte{static_cast<unsigned char>(1u << (i % 8))};
            std::memcpy(at, &zero, fixed[f].Kind == StorageIndex::Boolean ? 1 : sizeof zero);
            break;
        }
    }
    // The texts, each a length and its characters, narrow as PackedSize found them.
    std::byte* text = Data + FFixedSize;
    const int* texts = FTextFields.data();
    const std::uint8_t* narrows = FNarrow.data();
    const std::size_t textCount = FTextFields.size();
    for (std::size_t t = 0; t < textCount; ++t) {
        const auto i = static_cast<std::size_t>(texts[t]);
        const String* s = std::get_if<String>(&values[i]);
        TICKROW_ASSERT(s || IsNullValue(values[i]));
        if (!s)
            Data[i / 8] |= std::byte{static_cast<unsigned char>(1u << (i % 8))};
        const std::uint32_t len = s ? static_cast<std::uint32_t>(s->size()) : 0;
        // The length shares its word with the narrow flag, so a text must stay below 2^31
        // characters.
        TICKROW_ASSERT(len < NarrowFlag);
        const bool narrow = narrows[t] != 0;
        const std::uint32_t head = len | (narrow ? NarrowFlag : 0);
        std::memcpy(text, &head, sizeof head);
        text += sizeof head;
        // A narrow text is never a null one, since PackedSize notes nulls as not narrow; s can be
        // used here without a test.
        if (narrow) {
            CopyNarrow(text, s->data(), len);
            text += len;
        } else if (len) {
            std::memcpy(text, s->data(), len * sizeof(char16_t));
            text += len * sizeof(char16_t);
        }
    }
    TICKROW_ASSERT(static_cast<std::size_t>(text - Data) == Size);
}

TFieldValue TRecordStore::Unpack(const std::byte* Data, int Field) const
{
    const auto i = static_cast<std::size_t>(Field);
    if ((Data[i / 8] & std::byte{static_cast<unsigned char>(1u << (i % 8))}) != std::byte{0})
        return {};
    if (FKind[i] == StorageIndex::Text) {
        const std::byte* text = Data + FFixedSize;
        std::uint32_t head = 0;
        // For a text field FOffset holds its ordinal, not a byte offset, so the texts before it
        // are stepped over one by one: the third text reads two other lengths first.
        for (std::size_t k = 0; k < FOffset[i]; ++k) {
            std::memcpy(&head, text, sizeof head);
            text += sizeof head + TextBytes(head);
        }
        std::memcpy(&head, text, sizeof head);
        text += sizeof head;
        std::uint32_t len = head & ~NarrowFlag;
        String s(len, u'\0');
        if (head & NarrowFlag) {
            for (std::uint32_t k = 0; k < len; ++k)
                s[k] = static_cast<char16_t>(std::to_integer<unsigned char>(text[k]));
        } else if (len) {
            std::memcpy(s.data(), text, len * sizeof(char16_t));
        }
        return s;
    }
    const std::byte* at = Data + FOffset[i];
    switch (FKind[i]) {
    case StorageIndex::Integer: {
        long long n = 0;
        std::memcpy(&n, at, sizeof n);
        return n;
    }
    case StorageIndex::Float: {
        double d = 0;
        std::memcpy(&d, at, sizeof d);
        return d;
    }
    default:
        return *at != std::byte{0};
    }
}
