// Code that includes the data-access headers keeps C's EOF while it calls a data set's EOF().
// <stdio.h> comes first here, the usual order in a program; the consumer example includes it
// after the headers.
#include <stdio.h>

#include "DbTestSupport.h"

#include <gtest/gtest.h>

#include <string>

TEST(EofName, MeansTheCLibraryValueAndTheDataSetsEndAlike)
{
    FILE* empty = tmpfile();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(fgetc(empty), EOF);
    fclose(empty);
    EXPECT_EQ(EOF, std::char_traits<char>::eof());

    TSampleTable table;
    EXPECT_FALSE(table.DataSet->EOF());
    table.DataSet->Last();
    table.DataSet->Next();
    EXPECT_TRUE(table.DataSet->EOF());
}
