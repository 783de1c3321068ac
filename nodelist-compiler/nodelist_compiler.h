#pragma once

// ZOLTNC: compiles nodelist texts into the name index ZOLTNAME.NL and the
// address index ZOLTADDR.NL. The lines go into the work file ZOLT.$$$ first;
// then each index is one external sort of that file.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nodelist-compiler/console.h"
#include "nodelist-compiler/external_sort.h"
#include "platform/os/clock.h"

namespace nodelist {

inline constexpr char kWorkFileName[] = "ZOLT.$$$";
inline constexpr char kNameIndexFileName[] = "ZOLTNAME.NL";
inline constexpr char kAddressIndexFileName[] = "ZOLTADDR.NL";
// Each index is written under these names first and renamed over the old
// one only when both are complete, so a failed run leaves the old pair.
inline constexpr char kNameIndexWorkName[] = "ZOLTNAME.$$$";
inline constexpr char kAddressIndexWorkName[] = "ZOLTADDR.$$$";

// The memory the sort may use unless the environment says otherwise: enough
// to sort a nodelist of about 1.6 million entries without the sort's work file
// (a whole real nodelist has well under 100,000).
inline constexpr std::size_t kDefaultSortMemory = std::size_t{128} << 20;
inline constexpr char kSortMemoryVariable[] = "ZOLTNC_SORT_MEMORY";

// A byte count as the environment gives it: decimal, optionally followed by
// K, M or G (powers of 1024).
std::optional<std::size_t> ParseMemorySize(std::string_view text);

struct CompilerOptions {
  std::string directory;  // where the work and index files go; empty for the current one
  std::size_t sort_memory = kDefaultSortMemory;
};

struct CompileOutcome {
  int exit_code = 0;
  std::string error;  // for standard error; empty when there is nothing to add
};

class NodelistCompiler {
 public:
  NodelistCompiler(CompilerOptions options, Console& console, const os::Clock& clock);

  // Compiles the nodelist files, the last one first. Whatever the outcome,
  // no work file is left behind.
  CompileOutcome Run(const std::vector<std::string>& files);

 private:
  CompileOutcome Convert(const std::vector<std::string>& files);
  CompileOutcome Pass(ExternalSort& sort, int number, const char* index_name, bool by_name);
  // Renames the two new indexes over the old ones.
  CompileOutcome Install();
  void RemoveWorkFiles();
  std::string PathOf(const char* name) const;

  CompilerOptions options_;
  Console& console_;
  Spinner spinner_;
};

}  // namespace nodelist
