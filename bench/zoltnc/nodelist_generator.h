#pragma once

#include <cstddef>
#include <string>

namespace nodelist_bench {

// A synthetic nodelist shaped like a real weekly one, with exactly `entries`
// lines that give a record: zones with their gates, regions, hosts, hubs,
// Pvt/Hold/Down nodes, points given with "Point" lines under their node and
// point lists behind Boss lines; CR LF line ends and a closing 1Ah. Sysop
// names use underscores and full stops, repeat often and carry code page 437
// letters. Every entry has its own address. The same arguments give the same
// text.
std::string GenerateNodelist(std::size_t entries, unsigned seed = 1);

}  // namespace nodelist_bench
