#pragma once
// The demonstration's table of 42 employees in the stored format, built into the program.

#include <string>

// EmpNo, LastName, FirstName, PhoneExt, HireDate, Salary; ordered and keyed by EmpNo.
const std::string& SampleEmployeeData();
