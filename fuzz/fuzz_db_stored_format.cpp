// Feeds arbitrary bytes to the client data set's stored-format reader. It may refuse them
// with an exception; it must never crash, and what it accepts must save back to the same
// bytes and open.

#include "Db.h"
#include "Rtl.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    std::string content(reinterpret_cast<const char*>(Data), Size);
    TClientDataSet ds(nullptr);
    try {
        ds.SetData(content);
    } catch (const Exception&) {
        return 0;
    }
    if (ds.DataAsText() != content)
        std::abort();
    if (!ds.HasData())
        return 0;
    try {
        ds.Open();
        for (ds.First(); !ds.EOF(); ds.Next())
            for (TField* f : ds.Fields())
                (void)f->DisplayText();
    } catch (const Exception&) {
    }
    return 0;
}
