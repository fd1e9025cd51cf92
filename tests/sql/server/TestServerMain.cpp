// tickrow-test-postgres: a throwaway PostgreSQL server for the end-to-end scripts. Prints the
// connection string on a line of its own once the server runs, and stops the server and
// removes its folder when its standard input ends. Exit 77 when no server can start.

#include "TestDatabases.h"

#include <iostream>
#include <string>

int main()
{
    std::string why;
    auto db = StartPostgresDatabase(why);
    if (!db) {
        std::cerr << why << "\n";
        return 77;
    }
    std::cout << StringToUTF8(db->ConnectionString()) << std::endl;
    for (std::string line; std::getline(std::cin, line);) {
    }
    return 0;
}
