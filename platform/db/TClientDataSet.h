#pragma once
// The in-memory engine: a table of records kept in the order of its index field
// (DEFAULT_ORDER), with a unique PRIMARY_KEY, read from and written to the stored format of
// DataPacket.h. Moving, bookmarks, RecNo, RecordCount, deleting and posting cost O(log n) or
// less: the records sit in an order-statistic tree, a bookmark is a stable record id.

#include "TDataSet.h"
#include "TickrowExport.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class TRecordIndex;
struct TRecordIndexField;
class TRecordStore;

class TICKROW_API TClientDataSet : public TDataSet {
public:
    using Inherited = TDataSet;

    explicit TClientDataSet(TComponent* AOwner);
    ~TClientDataSet() override;

    // The schema; change it while closed, then CreateDataSet.
    const TFieldDefs& FieldDefs() const override;
    TFieldDefs& FieldDefs() { return FFieldDefs; }

    // Table properties. DefaultOrder names the field that orders the records (empty: in the
    // order they were added); PrimaryKey names a unique field, which must be the order field
    // when both are set; LCID is the locale of string comparisons (1033: case ignored first).
    // Change them while closed.
    const String& DefaultOrder() const { return FDefaultOrder; }
    void SetDefaultOrder(const String& FieldName);
    const String& PrimaryKey() const { return FPrimaryKey; }
    void SetPrimaryKey(const String& FieldName);
    int LCID() const { return FLCID; }
    void SetLCID(int Value);

    // The order the records show in: field names separated by ';', each followed by " DESC"
    // to sort it from the highest value down ("Salary DESC;LastName"); text sorts by the
    // user's language, records of equal values keep the table's order. Empty: the table's
    // order. Set while open, the records sort again and the current record stays current;
    // a name of no field raises EDatabaseError and changes nothing.
    const String& IndexFieldNames() const { return FIndexFieldNames; }
    void SetIndexFieldNames(const String& Value);

    // Makes an empty table of FieldDefs and the table properties, and opens it.
    void CreateDataSet();
    // Removes every record.
    void EmptyDataSet();
    // Whether a table exists (stored content loaded or created).
    bool HasData() const;

    // Stored content (DataPacket.h). Loading validates everything first: on malformed input
    // it raises EReadError saying what and where, and the data set stays as it was. An open
    // data set reopens on the new content. SetData("") removes the table; an empty stream or
    // file, a folder or a file that cannot be read is refused with EReadError naming it.
    // Saving to a file replaces it only once everything is written (a failed save leaves
    // the old file whole) and raises EWriteError naming the file otherwise.
    void SetData(const std::string& Content);
    std::string DataAsText() const;
    void LoadFromStream(std::istream& Stream);
    void LoadFromFile(const String& FileName);
    void SaveToStream(std::ostream& Stream) const;
    void SaveToFile(const String& FileName) const;

    bool IsSequenced() const override { return true; }
    // Every record carries an order label (TRecordStore).
    bool HasOrderLabels() const override { return true; }

protected:
    void InternalOpen() override;
    void InternalClose() override;
    // Whether every read that a loop makes in place (count, value, number, bookmark,
    // position) is this class's own, not a derived class's.
    bool KeepsEngineReads() const;
    void InternalRefresh() override;
    long long EngineRecordCount() const override;
    TFieldValue EngineValue(long long Pos, int FieldIndex) const override;
    bool EngineNumber(long long Pos, int FieldIndex, double& Value) const override;
    TBookmark EngineBookmark(long long Pos) const override;
    long long EnginePositionOf(const TBookmark& Bookmark) const override;
    long long EngineOrderOf(const TBookmark& Bookmark) const override;
    std::uint64_t EngineOrderGeneration() const override;
    // The store of records: a Close keeps it, so its bookmarks outlast a Close and an Open;
    // CreateDataSet and loaded data make a new one.
    std::string EngineBookmarkIdentity() const override;
    long long EnginePost(long long Pos, long long InsertAt, const std::vector<TFieldValue>& Values) override;
    void EngineDelete(long long Pos) override;
    long long EngineFind(const std::vector<int>& FieldIndexes, const std::vector<TFieldValue>& Values, TLocateOptions Options) const override;

private:
    void CheckInactive(const char16_t* What) const;
    // The fields of an IndexFieldNames text; EDatabaseError for a name of no field.
    std::vector<TRecordIndexField> IndexFields(const String& Names) const;
    // The index of Names over the store (none when Names is empty).
    std::unique_ptr<TRecordIndex> MakeIndex(const String& Names) const;
    void UseIndex(std::unique_ptr<TRecordIndex> Index);
    long long StorePos(long long Pos) const;

    TFieldDefs FFieldDefs;
    String FDefaultOrder;
    String FPrimaryKey;
    int FLCID = 1033;
    String FIndexFieldNames;
    std::unique_ptr<TRecordStore> FStore;
    // Counts the stores made, so that each has a number of its own.
    std::uint64_t FStoreNumber = 0;
    std::unique_ptr<TRecordIndex> FIndex;
};
