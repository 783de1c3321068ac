#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace reader {

class ReaderApp;

using CommandHandler = void (*)(ReaderApp& app);

// One row of the dispatch table: a program command and its handler. A
// command only arrives while the current view mode enables it, so handlers
// check the mode only where they act differently in different modes. A
// function this version does not offer yet has no handler but its name, and
// choosing it says so in a box.
struct CommandRoute {
  uint16_t command;
  CommandHandler handler;
  const char* unavailable = nullptr;
};

std::span<const CommandRoute> CommandRoutes();
const CommandRoute* FindCommandRoute(uint16_t command);

// Runs the route's handler, or says that its function is not available.
void RunCommandRoute(ReaderApp& app, const CommandRoute& route);
// The box text for a function this version does not offer yet.
std::string NotAvailableText(const char* function);

}  // namespace reader
