// How a running Vexa is seen from outside: the lock that keeps a second one from starting, and the socket
// on which tools ask it questions. Both lie in a folder that only this user can enter.
#pragma once

#include "base/paths.h"

#include <cstdint>
#include <string_view>

// Takes the lock of this name until the process ends. False when another process of this user holds it.
bool instance_lock(std::string_view name);

// Opens this process's query socket and returns its path, which is empty when it cannot be opened.
Path query_socket_open();
void query_socket_close();

// Answers the queries that have arrived, without waiting for any.
using QueryFn = int64_t (*)(int64_t group, int64_t item);
void query_socket_serve(QueryFn answer);
