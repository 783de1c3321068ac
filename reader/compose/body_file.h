#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "ftn/charset/charset.h"
#include "platform/base/status.h"
#include "reader/common/app_config.h"
#include "reader/compose/quote.h"

// The operations that put the opening text of a message into the body work
// file: each creates the file anew or appends to it, lines ending in CR LF,
// and returns the work-file error (naming the file) when a write fails.
// Echomail and netmail writers share them. Those given the answered
// message's set write the file in UTF-8 when it is not CP437
// (PreparedInUtf8): the program's own texts converted from CP437, the
// answered message's texts decoded from its set.
namespace compose {

// Creates the file with the configured HeaderLines, unchanged (in UTF-8 for
// a file prepared so for `original`).
[[nodiscard]] base::Status WriteHeaderLines(const std::string& path,
                                            const reader::AppConfig& config,
                                            charset::Charset original = charset::Charset::kCp437);

// Creates the file with the configured ReplyLines, their macros filled in
// from the answered message's sender, recipient, date and time as stored in
// `original`.
[[nodiscard]] base::Status WriteReplyTemplate(const std::string& path,
                                              const reader::AppConfig& config,
                                              std::string_view from, std::string_view to,
                                              std::string_view date, std::string_view time,
                                              charset::Charset original = charset::Charset::kCp437);

// Appends the quote of a shown message's display lines as stored in
// `original` (QuoteLines), with QuoteInitials and QuoteControlLines from the
// configuration.
[[nodiscard]] base::Status AppendQuote(const std::string& path, std::span<const std::string> lines,
                                       std::span<const uint8_t> kinds, int count,
                                       std::string_view sender, const reader::AppConfig& config,
                                       charset::Charset original = charset::Charset::kCp437,
                                       bool to_last_line = false);

// Appends `count` empty lines.
[[nodiscard]] base::Status AppendEmptyLines(const std::string& path, int count);

// Appends lines as they are.
[[nodiscard]] base::Status AppendLines(const std::string& path, std::span<const std::string> lines);

// Appends the tail: the FooterLines, one empty line, the tearline and the
// origin line with `origin` and `address`.
[[nodiscard]] base::Status AppendTearAndOrigin(
    const std::string& path, const reader::AppConfig& config, std::string_view origin,
    std::string_view address, charset::Charset original = charset::Charset::kCp437);

}  // namespace compose
