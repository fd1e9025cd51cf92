#include "TRecordStore.h"

#include "Exceptions.h"
#include "SysUtils.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <functional>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Serial numbers are unique in the whole program, so a bookmark of a table that was
// replaced never names a record of its successor.
std::atomic<std::uint64_t> NextSerial{1};
std::atomic<std::uint64_t> NextOrderGeneration{1};
// Serials a store takes from the program's counter at a time: one atomic step per block
// instead of per record.
constexpr std::uint64_t SerialBlock = 1024;


} // namespace

std::uint32_t TRecordStore::PriorityOf(const TNode* Node)
{
    // The serial's bits mixed (a 64-bit finaliser): serials count up, priorities must not.
    std::uint64_t x = Node->Serial;
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return static_cast<std::uint32_t>(x);
}


namespace {

using TNodeCount = std::uint32_t;

template <typename N>
TNodeCount CountOf(const N* Node)
{
    return Node ? Node->Count : 0;
}

// A text whose characters all fit in one byte (the usual case) is kept one byte a character;
// the top bit of its length says so.
constexpr std::uint32_t NarrowFlag = 0x80000000u;

// The storage index (StorageIndexOf) of a text field.
constexpr std::uint8_t TextKind = 4;

// Labels stay below 2^62, so that they read as non-negative long longs; a record appended
// after the last takes the last label plus AppendGap.
constexpr std::uint64_t LabelLimit = std::uint64_t{1} << 62;
constexpr std::uint64_t AppendGap = std::uint64_t{1} << 32;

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
    if (n >= 8) {
        __m128i all = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + n - 8));
        for (std::size_t i = 0; i + 8 < n; i += 8)
            all = _mm_or_si128(all, _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + i)));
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
    return all <= 0xFF;
}

// The low bytes of four narrow characters.
std::uint32_t NarrowWord(const char16_t* From)
{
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

std::size_t TextBytes(std::uint32_t Head)
{
    std::size_t len = Head & ~NarrowFlag;
    return Head & NarrowFlag ? len : len * sizeof(char16_t);
}

} // namespace

std::size_t TRecordStore::StoredSize(const TNode* Node) const
{
    const std::byte* text = Node->Data() + FFixedSize;
    std::size_t size = FFixedSize;
    for (std::size_t i = 0; i < FKind.size(); ++i)
        if (FKind[i] == TextKind) {
            std::uint32_t head = 0;
            std::memcpy(&head, text, sizeof head);
            const std::size_t bytes = sizeof head + TextBytes(head);
            text += bytes;
            size += bytes;
        }
    return size;
}

TRecordStore::TRecordStore(const TFieldDefs& Defs, int KeyField, bool UniqueKey, int LCID)
    : FDefs(Defs), FKeyField(KeyField), FUniqueKey(UniqueKey && KeyField >= 0), FLCID(LCID),
      FOrderGeneration(NextOrderGeneration.fetch_add(1))
{
    const int n = FDefs.Count();
    FBitmapSize = (static_cast<std::size_t>(n) + 7) / 8;
    std::size_t offset = FBitmapSize;
    std::size_t ordinal = 0;
    for (int i = 0; i < n; ++i) {
        std::size_t kind = StorageIndexOf(FDefs[i].DataType);
        FKind.push_back(static_cast<std::uint8_t>(kind));
        if (kind == 4) {
            FTextFields.push_back(i);
            FOffset.push_back(ordinal++);
        } else {
            FFixedFields.push_back({static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(offset), static_cast<std::uint8_t>(kind)});
            FOffset.push_back(offset);
            offset += kind == 3 ? 1 : 8;
        }
    }
    FFixedSize = offset;
    FNarrow.resize(FTextFields.size());
}

TRecordStore::~TRecordStore()
{
    Clear();
}

void TRecordStore::Clear()
{
    for (TNode* node : FSlots)
        if (node)
            DestroyNode(node);
    FPool.Clear();
    FSlots.clear();
    FFreeSlots.clear();
    FRoot = nullptr;
    FCachePos = -1;
    FCacheNode = nullptr;
    FInOrder = true;
    FCount = 0;
    FOrderGeneration = NextOrderGeneration.fetch_add(1);
}


// --- packing

std::size_t TRecordStore::PackedSize(const std::vector<TFieldValue>& Values) const
{
    TICKROW_ASSERT(static_cast<int>(Values.size()) == FDefs.Count());
    std::size_t size = FFixedSize;
    for (std::size_t t = 0; t < FTextFields.size(); ++t) {
        const String* s = std::get_if<String>(&Values[static_cast<std::size_t>(FTextFields[t])]);
        const bool narrow = s && IsNarrow(*s);
        FNarrow[t] = narrow;
        size += sizeof(std::uint32_t) + (s ? s->size() * (narrow ? 1 : sizeof(char16_t)) : 0);
    }
    return size;
}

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
        TICKROW_ASSERT(v.index() == 0 || v.index() == fixed[f].Kind);
        switch (v.index()) {
        case 1: std::memcpy(at, std::get_if<long long>(&v), sizeof(long long)); break;
        case 2: std::memcpy(at, std::get_if<double>(&v), sizeof(double)); break;
        case 3: *at = std::byte{static_cast<unsigned char>(*std::get_if<bool>(&v) ? 1 : 0)}; break;
        default:
            Data[i / 8] |= std::byte{static_cast<unsigned char>(1u << (i % 8))};
            std::memcpy(at, &zero, fixed[f].Kind == 3 ? 1 : sizeof zero);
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
        TICKROW_ASSERT(len < NarrowFlag);
        const bool narrow = narrows[t] != 0;
        const std::uint32_t head = len | (narrow ? NarrowFlag : 0);
        std::memcpy(text, &head, sizeof head);
        text += sizeof head;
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
    if (FKind[i] == TextKind) {
        const std::byte* text = Data + FFixedSize;
        std::uint32_t head = 0;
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
    case 1: {
        long long n = 0;
        std::memcpy(&n, at, sizeof n);
        return n;
    }
    case 2: {
        double d = 0;
        std::memcpy(&d, at, sizeof d);
        return d;
    }
    default:
        return *at != std::byte{0};
    }
}

// --- the tree

TRecordStore::TNode* TRecordStore::PackedNode(const std::vector<TFieldValue>& Values)
{
    std::size_t size = PackedSize(Values);
    TNode* node = new (FPool.Allocate(sizeof(TNode) + size)) TNode;
    PackInto(node->Data(), size, Values);
    return node;
}

void TRecordStore::DestroyNode(TNode* Node)
{
    const std::size_t bytes = sizeof(TNode) + StoredSize(Node);
    Node->~TNode();
    FPool.Free(Node, bytes);
}

TRecordStore::TNode* TRecordStore::NewNode(const std::vector<TFieldValue>& Values)
{
    TNode* node = PackedNode(Values);
    // Serials come in a fixed sequence, which keeps the tree's shape the same from run to run.
    if (FNextSerial == FSerialEnd) {
        FNextSerial = NextSerial.fetch_add(SerialBlock);
        FSerialEnd = FNextSerial + SerialBlock;
    }
    node->Serial = FNextSerial++;
    if (FFreeSlots.empty()) {
        node->Slot = static_cast<std::uint32_t>(FSlots.size());
        FSlots.push_back(nullptr);
    } else {
        node->Slot = FFreeSlots.back();
        FFreeSlots.pop_back();
    }
    FSlots[node->Slot] = node;
    return node;
}

void TRecordStore::FreeNode(TNode* Node)
{
    FSlots[Node->Slot] = nullptr;
    FFreeSlots.push_back(Node->Slot);
    DestroyNode(Node);
}

void TRecordStore::Replace(TNode* Old, TNode* Fresh)
{
    Fresh->L = Old->L;
    Fresh->R = Old->R;
    Fresh->P = Old->P;
    Fresh->Count = Old->Count;
    Fresh->Slot = Old->Slot;
    Fresh->Serial = Old->Serial;
    Fresh->Label = Old->Label;
    if (FInOrder) {
        // No tree to relink.
    } else if (!Old->P) {
        FRoot = Fresh;
    } else if (Old->P->L == Old) {
        Old->P->L = Fresh;
    } else {
        Old->P->R = Fresh;
    }
    if (Old->L)
        Old->L->P = Fresh;
    if (Old->R)
        Old->R->P = Fresh;
    FSlots[Old->Slot] = Fresh;
    if (FCacheNode == Old)
        FCacheNode = Fresh;
    DestroyNode(Old);
}

TRecordStore::TNode* TRecordStore::Walk(long long Pos) const
{
    if (Pos == FCachePos)
        return FCacheNode;
    // Walks go record by record: the neighbour of the last record read is usually a step away.
    if (FCachePos >= 0 && (Pos == FCachePos + 1 || Pos == FCachePos - 1)) {
        TNode* n = FCacheNode;
        if (Pos > FCachePos) {
            if (n->R) {
                for (n = n->R; n->L; n = n->L) {}
            } else {
                while (n->P && n == n->P->R)
                    n = n->P;
                n = n->P;
            }
        } else {
            if (n->L) {
                for (n = n->L; n->R; n = n->R) {}
            } else {
                while (n->P && n == n->P->L)
                    n = n->P;
                n = n->P;
            }
        }
        TICKROW_ASSERT(n);
        FCachePos = Pos;
        FCacheNode = n;
        return n;
    }
    TNode* node = TreeAt(Pos);
    FCachePos = Pos;
    FCacheNode = node;
    return node;
}

void TRecordStore::LeaveAppendOrder()
{
    if (!FInOrder)
        return;
    // The treap over the records in order, built along its right edge: each record goes in
    // below the last one of higher priority there, taking the lower ones as its left subtree.
    // A subtree spans the records from its leftmost to the one before whichever record
    // pushed it off the edge, so its count follows from where it began, kept meanwhile in Count.
    struct TEdge {
        TNode* Node;
        std::uint32_t Priority;
    };
    std::vector<TEdge> edge;
    const auto count = static_cast<std::uint32_t>(FCount);
    for (std::uint32_t i = 0; i < count; ++i) {
        TNode* node = FSlots[i];
        const std::uint32_t priority = PriorityOf(node);
        TNode* left = nullptr;
        std::uint32_t begin = i;
        while (!edge.empty() && edge.back().Priority < priority) {
            left = edge.back().Node;
            begin = left->Count;
            left->Count = i - begin;
            edge.pop_back();
        }
        node->L = left;
        node->R = nullptr;
        if (left)
            left->P = node;
        node->P = edge.empty() ? nullptr : edge.back().Node;
        if (node->P)
            node->P->R = node;
        node->Count = begin;
        edge.push_back({node, priority});
    }
    for (const TEdge& e : edge)
        e.Node->Count = count - e.Node->Count;
    FRoot = edge.empty() ? nullptr : edge.front().Node;
    FInOrder = false;
    FCachePos = -1;
    FCacheNode = nullptr;
}

TRecordStore::TNode* TRecordStore::TreeAt(long long Pos) const
{
    TNode* node = FRoot;
    long long k = Pos;
    for (;;) {
        long long left = CountOf(node->L);
        if (k < left) {
            node = node->L;
        } else if (k == left) {
            break;
        } else {
            k -= left + 1;
            node = node->R;
        }
    }
    return node;
}

long long TRecordStore::PositionOfNode(const TNode* Node) const
{
    long long pos = CountOf(Node->L);
    for (const TNode* n = Node; n->P; n = n->P)
        if (n == n->P->R)
            pos += CountOf(n->P->L) + 1;
    return pos;
}

void TRecordStore::RotateUp(TNode* X)
{
    TNode* p = X->P;
    TNode* g = p->P;
    if (X == p->L) {
        p->L = X->R;
        if (X->R)
            X->R->P = p;
        X->R = p;
    } else {
        p->R = X->L;
        if (X->L)
            X->L->P = p;
        X->L = p;
    }
    p->P = X;
    X->P = g;
    if (!g)
        FRoot = X;
    else if (g->L == p)
        g->L = X;
    else
        g->R = X;
    p->Count = CountOf(p->L) + CountOf(p->R) + 1;
    X->Count = CountOf(X->L) + CountOf(X->R) + 1;
}

void TRecordStore::LabelFor(long long Pos, TNode* Node)
{
    const long long count = Count();
    const std::uint64_t before = Pos > 0 ? At(Pos - 1)->Label : 0;
    if (Pos == count && LabelLimit - before > AppendGap) {
        Node->Label = before + AppendGap;
        return;
    }
    std::uint64_t after = Pos < count ? At(Pos)->Label : LabelLimit;
    if (after - before < 2) {
        Relabel();
        LabelFor(Pos, Node);
        return;
    }
    Node->Label = before + (after - before) / 2;
}

void TRecordStore::Relabel()
{
    FOrderGeneration = NextOrderGeneration.fetch_add(1);
    // Even steps over half the range: the other half is room for appending.
    const std::uint64_t step = std::max<std::uint64_t>(1, LabelLimit / 2 / (static_cast<std::uint64_t>(Count()) + 1));
    std::uint64_t label = 0;
    if (FInOrder) {
        for (long long i = 0; i < Count(); ++i)
            FSlots[static_cast<std::size_t>(i)]->Label = label += step;
        return;
    }
    std::vector<TNode*> path;
    for (TNode* n = FRoot; n || !path.empty();) {
        if (n) {
            path.push_back(n);
            n = n->L;
            continue;
        }
        n = path.back();
        path.pop_back();
        label += step;
        n->Label = label;
        n = n->R;
    }
}

void TRecordStore::InsertNodeAt(long long Pos, TNode* Node)
{
    LabelFor(Pos, Node);
    const bool append = Pos == Count();
    // Only a record appended in a fresh slot keeps every slot at its record's position.
    if (FInOrder && append && Node->Slot == Count()) {
        ++FCount;
        return;
    }
    LeaveAppendOrder();
    ++FCount;
    FCachePos = -1;
    if (!FRoot) {
        FRoot = Node;
        FCachePos = Pos;
        FCacheNode = Node;
        return;
    }
    TNode* cur = FRoot;
    long long k = Pos;
    if (append) {
        // Down the right edge, where no left subtree needs counting.
        for (;; cur = cur->R) {
            ++cur->Count;
            if (!cur->R) {
                cur->R = Node;
                break;
            }
        }
    } else {
        for (;;) {
            ++cur->Count;
            long long left = CountOf(cur->L);
            if (k <= left) {
                if (!cur->L) {
                    cur->L = Node;
                    break;
                }
                cur = cur->L;
            } else {
                k -= left + 1;
                if (!cur->R) {
                    cur->R = Node;
                    break;
                }
                cur = cur->R;
            }
        }
    }
    Node->P = cur;
    while (Node->P && PriorityOf(Node) > PriorityOf(Node->P))
        RotateUp(Node);
    // Rotations keep the order: the new record is at Pos, where the next append looks.
    FCachePos = Pos;
    FCacheNode = Node;
}

void TRecordStore::EraseNode(TNode* Node)
{
    LeaveAppendOrder();
    FCachePos = -1;
    --FCount;
    while (Node->L || Node->R) {
        TNode* child = !Node->L ? Node->R : !Node->R ? Node->L : (PriorityOf(Node->L) > PriorityOf(Node->R) ? Node->L : Node->R);
        RotateUp(child);
    }
    TNode* p = Node->P;
    if (!p)
        FRoot = nullptr;
    else if (p->L == Node)
        p->L = nullptr;
    else
        p->R = nullptr;
    for (; p; p = p->P)
        --p->Count;
    Node->P = nullptr;
}

// --- records

TFieldValue TRecordStore::Value(long long Pos, int Field) const
{
    return Unpack(At(Pos)->Data(), Field);
}

void TRecordStore::ReadRecord(long long Pos, std::vector<TFieldValue>& Values) const
{
    const std::byte* data = At(Pos)->Data();
    Values.clear();
    for (int i = 0; i < FDefs.Count(); ++i)
        Values.push_back(Unpack(data, i));
}

bool TRecordStore::TreeNumber(long long Pos, int Field, double& Value) const
{
    return NumberIn(Walk(Pos), Field, Value);
}

long long TRecordStore::TreePositionOf(const TNode* Node) const
{
    // Bookmarks are mostly visited in record order: the last record read, or the next one.
    if (FCachePos >= 0) {
        if (Node == FCacheNode)
            return FCachePos;
        if (FCachePos + 1 < Count() && At(FCachePos + 1) == Node)
            return FCachePos;
    }
    const long long pos = PositionOfNode(Node);
    FCachePos = pos;
    FCacheNode = const_cast<TNode*>(Node);
    return pos;
}

long long TRecordStore::OrderOf(const TBookmark& Bookmark) const
{
    const TNode* node = NodeOf(Bookmark);
    return node ? static_cast<long long>(node->Label) : -1;
}

TFieldValue TRecordStore::KeyOf(const TNode* Node) const
{
    return Unpack(Node->Data(), FKeyField);
}

int TRecordStore::CompareKeyOf(const TNode* Node, const TFieldValue& Key) const
{
    // A number or date key is read in place; other keys go through their value.
    const auto i = static_cast<std::size_t>(FKeyField);
    const std::byte* data = Node->Data();
    const bool null = (data[i / 8] & std::byte{static_cast<unsigned char>(1u << (i % 8))}) != std::byte{0};
    const std::size_t kind = FKind[i];
    if (!null && (kind == 1 || kind == 2)) {
        const std::byte* at = data + FOffset[i];
        if (const auto* k = std::get_if<long long>(&Key); k && kind == 1) {
            long long n = 0;
            std::memcpy(&n, at, sizeof n);
            return n < *k ? -1 : n > *k ? 1 : 0;
        }
        if (const auto* k = std::get_if<double>(&Key); k && kind == 2) {
            double d = 0;
            std::memcpy(&d, at, sizeof d);
            return d < *k ? -1 : d > *k ? 1 : 0;
        }
    }
    return CompareValues(KeyOf(Node), Key);
}

int TRecordStore::CompareValues(const TFieldValue& A, const TFieldValue& B) const
{
    bool an = IsNullValue(A), bn = IsNullValue(B);
    if (an || bn)
        return an == bn ? 0 : an ? -1 : 1;
    if (const auto* a = std::get_if<String>(&A)) {
        const String& b = std::get<String>(B);
        // Case is ignored first, then breaks the tie, so "Abc" and "abc" sit together and
        // are still different keys.
        int c = CompareFoldedText(*a, b);
        if (c != 0)
            return c < 0 ? -1 : 1;
        return *a < b ? -1 : *a == b ? 0 : 1;
    }
    if (A.index() == 1) {
        long long a = std::get<long long>(A), b = std::get<long long>(B);
        return a < b ? -1 : a > b ? 1 : 0;
    }
    if (A.index() == 2) {
        double a = std::get<double>(A), b = std::get<double>(B);
        return a < b ? -1 : a > b ? 1 : 0;
    }
    bool a = std::get<bool>(A), b = std::get<bool>(B);
    return a == b ? 0 : a ? 1 : -1;
}

long long TRecordStore::LowerBound(const TFieldValue& Key) const
{
    if (FInOrder)
        return std::partition_point(FSlots.begin(), FSlots.begin() + Count(),
                                    [&](const TNode* N) { return CompareKeyOf(N, Key) < 0; }) - FSlots.begin();
    long long pos = 0;
    for (const TNode* n = FRoot; n;) {
        if (CompareKeyOf(n, Key) < 0) {
            pos += CountOf(n->L) + 1;
            n = n->R;
        } else {
            n = n->L;
        }
    }
    return pos;
}

long long TRecordStore::UpperBound(const TFieldValue& Key) const
{
    if (FInOrder)
        return std::partition_point(FSlots.begin(), FSlots.begin() + Count(),
                                    [&](const TNode* N) { return CompareKeyOf(N, Key) <= 0; }) - FSlots.begin();
    long long pos = 0;
    for (const TNode* n = FRoot; n;) {
        if (CompareKeyOf(n, Key) <= 0) {
            pos += CountOf(n->L) + 1;
            n = n->R;
        } else {
            n = n->L;
        }
    }
    return pos;
}

long long TRecordStore::FindKey(const TFieldValue& Key) const
{
    TICKROW_ASSERT(FKeyField >= 0);
    long long pos = LowerBound(Key);
    if (pos < Count() && CompareValues(Value(pos, FKeyField), Key) == 0)
        return pos;
    return -1;
}

void TRecordStore::KeyViolation(const TFieldValue& Key) const
{
    String text;
    if (const auto* s = std::get_if<String>(&Key))
        text = u"'" + *s + u"'";
    else if (const auto* n = std::get_if<long long>(&Key))
        text = IntToStr(*n);
    else if (const auto* d = std::get_if<double>(&Key))
        text = FloatToStr(*d);
    else if (const auto* b = std::get_if<bool>(&Key))
        text = *b ? u"True" : u"False";
    else
        text = u"Null";
    throw EDatabaseError(u"Key violation: a record with " + FDefs[FKeyField].Name + u" " + text + u" already exists");
}

long long TRecordStore::Post(long long Pos, long long InsertAt, const std::vector<TFieldValue>& Values)
{
    TICKROW_ASSERT(static_cast<int>(Values.size()) == FDefs.Count());
    if (Pos < 0 && FInOrder && FKeyField >= 0 && FCount > 0) {
        // Tables are mostly filled in key order: a key after the last one is appended, with
        // no search for a duplicate and no tree to go into.
        const TNode* last = FSlots[static_cast<std::size_t>(FCount - 1)];
        if (CompareKeyOf(last, Values[static_cast<std::size_t>(FKeyField)]) < 0 && LabelLimit - last->Label > AppendGap) {
            TNode* node = NewNode(Values);
            TICKROW_ASSERT(node->Slot == FCount);
            node->Label = last->Label + AppendGap;
            return FCount++;
        }
    }
    if (Pos >= 0) {
        TNode* node = At(Pos);
        if (FKeyField < 0 || CompareValues(KeyOf(node), Values[static_cast<std::size_t>(FKeyField)]) == 0) {
            const std::size_t size = PackedSize(Values);
            if (size == StoredSize(node))
                PackInto(node->Data(), size, Values);
            else
                Replace(node, PackedNode(Values));
            return Pos;
        }
    }
    long long target = InsertAt;
    if (FKeyField >= 0) {
        const TFieldValue& key = Values[static_cast<std::size_t>(FKeyField)];
        // Tables are mostly filled in key order: a key after the last one goes at the end.
        const long long count = Count();
        if (count > 0 && CompareKeyOf(At(count - 1), key) < 0) {
            target = count;
        } else {
            if (FUniqueKey && FindKey(key) >= 0)
                KeyViolation(key);
            target = UpperBound(key);
        }
    }
    // Everything that can fail has been checked: from here on the store changes.
    TNode* node;
    if (Pos >= 0) {
        TNode* old = At(Pos);
        if (target > Pos)
            --target;
        FOrderGeneration = NextOrderGeneration.fetch_add(1);   // the record moves
        EraseNode(old);
        // Out of the tree now: only its identity moves to the new node.
        node = PackedNode(Values);
        node->Slot = old->Slot;
        node->Serial = old->Serial;
        FSlots[node->Slot] = node;
        DestroyNode(old);
    } else {
        node = NewNode(Values);
    }
    if (target < 0 || target > Count())
        target = Count();
    InsertNodeAt(target, node);
    return target;
}

void TRecordStore::AppendInOrder(const std::vector<TFieldValue>& Values)
{
    if (FKeyField >= 0 && Count() > 0) {
        const TFieldValue& key = Values[static_cast<std::size_t>(FKeyField)];
        int c = CompareValues(Value(Count() - 1, FKeyField), key);
        if (c == 0 && FUniqueKey)
            KeyViolation(key);
        if (c > 0)
            throw EDatabaseError(u"Records are out of " + FDefs[FKeyField].Name + u" order");
    }
    InsertNodeAt(Count(), NewNode(Values));
}

void TRecordStore::Delete(long long Pos)
{
    TNode* node = At(Pos);
    EraseNode(node);
    FreeNode(node);
}

void TRecordStore::CheckInvariants() const
{
    std::function<TNodeCount(const TNode*)> check = [&](const TNode* n) -> TNodeCount {
        if (!n)
            return 0;
        TICKROW_ASSERT(!n->L || (n->L->P == n && PriorityOf(n->L) <= PriorityOf(n)));
        TICKROW_ASSERT(!n->R || (n->R->P == n && PriorityOf(n->R) <= PriorityOf(n)));
        TNodeCount c = check(n->L) + check(n->R) + 1;
        TICKROW_ASSERT(c == n->Count);
        TICKROW_ASSERT(FSlots[n->Slot] == n);
        return c;
    };
    if (FInOrder) {
        TICKROW_ASSERT(!FRoot && FFreeSlots.empty() && static_cast<long long>(FSlots.size()) == Count());
        for (long long i = 0; i < Count(); ++i) {
            const TNode* n = FSlots[static_cast<std::size_t>(i)];
            TICKROW_ASSERT(n->Slot == i && !n->L && !n->R && !n->P && n->Count == 1);
        }
    } else {
        TICKROW_ASSERT(!FRoot || !FRoot->P);
        TICKROW_ASSERT(check(FRoot) == Count());
    }
    for (long long i = 1; i < Count(); ++i)
        TICKROW_ASSERT(At(i - 1)->Label < At(i)->Label);
    if (FKeyField >= 0)
        for (long long i = 1; i < Count(); ++i) {
            int c = CompareValues(Value(i - 1, FKeyField), Value(i, FKeyField));
            TICKROW_ASSERT(FUniqueKey ? c < 0 : c <= 0);
        }
}
