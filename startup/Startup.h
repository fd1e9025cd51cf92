#pragma once
// The start-up steps the demonstration and the gallery share: the look asked for on the
// command line, the backend to open windows on, and a database table shown in place of the
// stored one. Uses forms, sql and the backends.

#include "CommandLine.h"
#include "Db.h"
#include "TClientDataSet.h"

#include <optional>
#include <string>

// classic: visual styles off; themed: the system style with visual styles (the default);
// dark: the dark style. Nothing for no style.
void ApplyStyle(const std::optional<std::string>& Style);

// Installs the headless backend or SDL as Choice says. Without a display, SDL tells Program's
// user how to run it headless instead and answers false; a window nobody sees never opens.
bool InstallBackendFor(TBackendChoice Choice, const std::string& Program);

// Points Source at Table of the database named by Connection (sqlite:FILE, postgresql://...)
// and closes Stored, the table it showed; the new data set and its connection belong to
// Owner. From the message loop the new data set then learns, a step at a time, where its rows
// are, so that far jumps get cheap. EDatabaseError when it cannot be opened; Source and Stored
// stay as they were then.
// LockWaitSeconds: the connection's bound on a wait for another user's lock, when given.
TDataSet* ShowDatabaseTableIn(TComponent& Owner, TDataSource& Source, TClientDataSet& Stored, const String& Connection,
                              const String& Table, std::optional<int> LockWaitSeconds = {});
