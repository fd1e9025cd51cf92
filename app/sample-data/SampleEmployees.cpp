#include "SampleEmployees.h"

#include <cstddef>

// Built from SampleEmployees.tdat (see this folder's CMakeLists.txt).
extern const char SampleEmployeesBytes[];
extern const std::size_t SampleEmployeesSize;

const std::string& SampleEmployeeData()
{
    static const std::string data(SampleEmployeesBytes, SampleEmployeesSize);
    return data;
}
