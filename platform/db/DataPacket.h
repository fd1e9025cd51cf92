#pragma once
// The stored format of a client data set's table (described at the top of DataPacket.cpp):
// a text of our own with the schema, the table properties and the records.

#include "DbTypes.h"
#include "TFieldDefs.h"
#include "TickrowExport.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What a stored table says before its records: the schema, the order and key fields, the locale and
// the record count.
struct TICKROW_API TDataPacketHeader {
    TFieldDefs FieldDefs;
    String DefaultOrder;
    String PrimaryKey;
    int LCID = 1033;
    long long RecordCount = 0;
};

// What a reader hands its content to. Record may raise EDatabaseError (a record out of
// order, a duplicate key); the reader reports it with the record's position.
class TICKROW_API TDataPacketSink {
public:
    virtual ~TDataPacketSink() = default;
    virtual void Header(const TDataPacketHeader& Header) = 0;
    virtual void Record(std::vector<TFieldValue>& Values) = 0;
};

// Validates everything; malformed or truncated content raises EReadError naming the line,
// the byte offset and what is wrong there.
TICKROW_API void ReadDataPacket(std::string_view Content, TDataPacketSink& Sink);

// Writes Header, then Header.RecordCount records that Record fills in by position.
TICKROW_API std::string WriteDataPacket(const TDataPacketHeader& Header,
                            const std::function<void(long long Pos, std::vector<TFieldValue>& Values)>& Record);
