/*
 * Words the bound in seconds when it is a whole number of them, else in milliseconds: 2000 reads
 * "2 s", 1500 reads "1500 ms".
 */
#include "SqlLockWait.h"

#include "UnicodeString.h"

String LockWaitEnded(const String& Engine, int LockWaitMs)
{
    const String wait = LockWaitMs % 1000 == 0 ? IntToStr(LockWaitMs / 1000) + u" s" : IntToStr(LockWaitMs) + u" ms";
    return Engine + u": another user's lock outlasted the wait of " + wait + u"; nothing was changed, try again later";
}
