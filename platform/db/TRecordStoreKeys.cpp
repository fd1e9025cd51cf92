/*
 * Orders records by the key field and searches by it. CompareValues defines the order, and
 * CompareKeyOf gives the same answer for a stored record while sparing numbers the trip through a
 * TFieldValue. LowerBound and UpperBound search the slot table while the store is in order and the
 * tree afterwards, and FindKey builds on LowerBound. The searches need a key field and records
 * already sorted by it.
 */
#include "TRecordStore.h"
#include "TRecordStoreInternal.h"

#include "Exceptions.h"
#include "SysUtils.h"

#include <algorithm>
#include <cstring>

using namespace RecordStoreInternal;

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
    // A null stored key, or a Key of another kind than the field (a null one, say), falls through
    // to CompareValues, which puts nulls first.
    if (!null && (kind == StorageIndex::Integer || kind == StorageIndex::Float)) {
        const std::byte* at = data + FOffset[i];
        if (const auto* k = std::get_if<long long>(&Key); k && kind == StorageIndex::Integer) {
            long long n = 0;
            std::memcpy(&n, at, sizeof n);
            return n < *k ? -1 : n > *k ? 1 : 0;
        }
        if (const auto* k = std::get_if<double>(&Key); k && kind == StorageIndex::Float) {
            double d = 0;
            std::memcpy(&d, at, sizeof d);
            return d < *k ? -1 : d > *k ? 1 : 0;
        }
    }
    return CompareValues(KeyOf(Node), Key);
}

// Unless one of them is null, A and B must hold the same kind, since std::get throws on a
// mismatch. Two nulls compare equal, and false sorts before true.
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
    if (A.index() == StorageIndex::Integer) {
        long long a = std::get<long long>(A), b = std::get<long long>(B);
        return a < b ? -1 : a > b ? 1 : 0;
    }
    if (A.index() == StorageIndex::Float) {
        double a = std::get<double>(A), b = std::get<double>(B);
        return a < b ? -1 : a > b ? 1 : 0;
    }
    bool a = std::get<bool>(A), b = std::get<bool>(B);
    return a == b ? 0 : a ? 1 : -1;
}

// Counts the records whose key is below Key, which is also the position of the first one not below
// it: for keys 10, 20, 20, 30 it answers 1 for Key 20 and 4, the record count, for Key 40.
long long TRecordStore::LowerBound(const TFieldValue& Key) const
{
    if (FInOrder)
        return std::partition_point(FSlots.begin(), FSlots.begin() + Count(),
                                    [&](const TNode* N) { return CompareKeyOf(N, Key) < 0; }) - FSlots.begin();
    long long pos = 0;
    for (const TNode* n = FRoot; n;) {
        if (CompareKeyOf(n, Key) < 0) {
            // This record and its whole left subtree sort below Key, so with 2 records on the left
            // pos grows by 3.
            pos += CountOf(n->L) + 1;
            n = n->R;
        } else {
            n = n->L;
        }
    }
    return pos;
}

// Passes equal keys too: for 10, 20, 20, 30 and Key 20 it answers 3, just after the last 20.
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
    // LowerBound answers Count() when every key is below Key, so the range test must come before
    // Value.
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
