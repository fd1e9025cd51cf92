#pragma once
// Checks a selected-record list's invariants at every change it tells of, so a breach fails
// the test at the change that made it, not after the action. Needs the grids' room; the desktop
// fixture alone does not.

#include "TBookmarkList.h"

#include <gtest/gtest.h>

#include <stdexcept>

class TSelectionInvariantCheck {
public:
    explicit TSelectionInvariantCheck(TBookmarkList& List)
        : FList(List), FListening(List.Subscribe([this](TBookmarkListChange, const TBookmark&) { Check(); }))
    {
    }
    TSelectionInvariantCheck(const TSelectionInvariantCheck&) = delete;
    TSelectionInvariantCheck& operator=(const TSelectionInvariantCheck&) = delete;

private:
    // A breach is reported, not thrown: the change may be told from inside the grid's own
    // handlers, which must not see the test's exception.
    void Check() const
    {
        try {
            // Read as a listener reads it: Count first looks again at records that moved or
            // went, as the list does lazily before any answer.
            (void)FList.Count();
            FList.CheckInvariants();
        } catch (const std::logic_error& e) {
            ADD_FAILURE() << "after a change of the selected-record list: " << e.what();
        }
    }

    TBookmarkList& FList;
    TBookmarkList::TChangeNotice::TSubscription FListening;
};
