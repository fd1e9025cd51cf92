/*
 * Exercises TStringList as a text container, a sorted set, a source of change events, a name=value
 * table and an owner of objects. Contents are read back through ToVector, so each check covers
 * order as well as membership. Refused operations are followed by a look at the contents or the
 * count, because a list that raises must stay as it was.
 */
#include "Exceptions.h"
#include "TStrings.h"

#include <gtest/gtest.h>

TEST(StringList, TextAndCommaTextRoundTrip)
{
    TStringList l;
    // All three line-break styles separate items, and the last item needs no break after it.
    // Writing uses \n alone and ends the last line with one too.
    l.SetText(u"one\r\ntwo\nthree\rfour");
    EXPECT_EQ(l.ToVector(), (std::vector<String>{u"one", u"two", u"three", u"four"}));
    EXPECT_EQ(l.Text(), u"one\ntwo\nthree\nfour\n");

    // Written differs from Comma where reading normalises: quotes come back only around items that
    // need them, and a missing closing quote ends at the end of the text. "a," holds two items,
    // while empty text holds none.
    struct {
        const char16_t* Comma;
        std::vector<String> Items;
        const char16_t* Written;
    } cases[] = {
        {u"a,b,c", {u"a", u"b", u"c"}, u"a,b,c"},
        {u"a b, c", {u"a", u"b", u"c"}, u"a,b,c"},              // blanks separate too
        {u"\"a b\",\"say \"\"hi\"\"\"", {u"a b", u"say \"hi\""}, u"\"a b\",\"say \"\"hi\"\"\""},
        {u"a,,b", {u"a", u"", u"b"}, u"a,,b"},
        {u"a,", {u"a", u""}, u"a,"},
        {u"", {}, u""},
        {u"\"unterminated", {u"unterminated"}, u"unterminated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(StringToUTF8(c.Comma));
        l.SetCommaText(c.Comma);
        EXPECT_EQ(l.ToVector(), c.Items);
        EXPECT_EQ(l.CommaText(), c.Written);
    }
}

TEST(StringList, SortedListsFindAndRefuseDuplicates)
{
    TStringList l;
    l.SetSorted(true);
    for (const char16_t* s : {u"Chen", u"ahn", u"Baker", u"Ahn"})
        l.Add(s);
    EXPECT_EQ(l.ToVector(), (std::vector<String>{u"ahn", u"Baker", u"Chen"})) << "case ignored: Ahn is a duplicate";
    EXPECT_EQ(l.IndexOf(u"CHEN"), 2);
    int at = -1;
    // On a miss, Find reports where the text would go: "Bz" sorts after Baker at 1 and before
    // Chen, so 2.
    EXPECT_FALSE(l.Find(u"Bz", at));
    EXPECT_EQ(at, 2);
    l.SetDuplicates(dupError);
    EXPECT_THROW(l.Add(u"BAKER"), EListError);
    // "x" is no duplicate; a chosen position is refused because the order decides it.
    EXPECT_THROW(l.Insert(0, u"x"), EListError);
    EXPECT_EQ(l.Count(), 3);
}

TEST(StringList, ChangeEventsAndUpdates)
{
    TStringList l;
    int changing = 0, changed = 0;
    l.OnChanging = [&](TObject*) { ++changing; };
    l.OnChange = [&](TObject* Sender) {
        EXPECT_EQ(Sender, &l);
        ++changed;
    };
    l.Add(u"a");
    l.Add(u"b");
    EXPECT_EQ(changed, 2);
    // Three changes inside the bracket raise one event pair at the end, which takes both counters
    // from 2 to 3.
    l.BeginUpdate();
    l.Add(u"c");
    l.Delete(0);
    l.SetStrings(0, u"B");
    EXPECT_EQ(changed, 2);
    l.EndUpdate();
    EXPECT_EQ(changed, 3);
    EXPECT_EQ(changing, 3);
    EXPECT_EQ(l.ToVector(), (std::vector<String>{u"B", u"c"}));
}

TEST(StringList, IndexesOutOfRangeRaise)
{
    TStringList l;
    l.Add(u"a");
    EXPECT_THROW(l.Strings(1), EListError);
    EXPECT_THROW(l.Strings(-1), EListError);
    EXPECT_THROW(l.Delete(1), EListError);
    EXPECT_THROW(l.SetStrings(1, u"x"), EListError);
    EXPECT_THROW(l.Insert(2, u"x"), EListError);
    EXPECT_THROW(l.Move(0, 1), EListError);
    EXPECT_EQ(l.ToVector(), (std::vector<String>{u"a"}));
}

TEST(StringList, NameValuePairsAssignAndOwnedObjects)
{
    TStringList l;
    l.SetValues(u"Checked", u"1");
    l.SetValues(u"Unchecked", u"0");
    // Names match without regard to case, and the whole line is replaced, so the new spelling of
    // the name stays. An empty value further down removes the line.
    l.SetValues(u"CHECKED", u"Y");
    EXPECT_EQ(l.ToVector(), (std::vector<String>{u"CHECKED=Y", u"Unchecked=0"}));
    EXPECT_EQ(l.Values(u"unchecked"), u"0");
    EXPECT_EQ(l.Names(1), u"Unchecked");
    l.SetValues(u"Unchecked", u"");
    EXPECT_EQ(l.Count(), 1);

    TStringList copy;
    copy.Assign(l);
    EXPECT_TRUE(copy.Equals(l));

    struct TCounted : TObject {
        int* Alive;
        explicit TCounted(int* A) : Alive(A) { ++*Alive; }
        ~TCounted() override { --*Alive; }
    };
    int alive = 0;
    {
        // The inner scope destroys the list before the final count, which must then have dropped
        // to 0.
        TStringList owning;
        owning.SetOwnsObjects(true);
        owning.AddObject(u"a", new TCounted(&alive));
        owning.AddObject(u"b", new TCounted(&alive));
        owning.AddObject(u"c", new TCounted(&alive));
        owning.Move(0, 2); // a move keeps the object alive
        EXPECT_EQ(alive, 3);
        EXPECT_EQ(owning.ToVector(), (std::vector<String>{u"b", u"c", u"a"}));
        EXPECT_EQ(static_cast<TCounted*>(owning.Objects(2))->Alive, &alive);
        owning.Exchange(0, 2);
        EXPECT_EQ(alive, 3);
        // The exchange turned b, c, a into a, c, b, so this frees the object of "a" and leaves two
        // alive.
        owning.Delete(0);
        EXPECT_EQ(alive, 2);
        owning.SetSorted(true);
        EXPECT_THROW(owning.Move(0, 1), EListError);
        EXPECT_EQ(owning.Count(), 2) << "a refused move loses nothing";
    }
    EXPECT_EQ(alive, 0);
}
