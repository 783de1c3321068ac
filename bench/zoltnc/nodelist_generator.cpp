/*
 * Builds the text of an artificial FidoNet nodelist in memory, with entry lines drawn at random
 * from fixed tables. One object holds the output, the count of entries made and the random state.
 * Run hands each zone a share of the wanted entries, a zone spends it on regions, nets and point
 * lists, and the loops stop by comparing the shared count with their limits. Every draw advances
 * the same state, so adding, dropping or moving one changes what is drawn after it.
 */
#include "bench/zoltnc/nodelist_generator.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace nodelist_bench {

namespace {

constexpr const char* kFirstNames[] = {
    "John",   "Michael",   "Peter",       "Andrew",   "Sergey",  "Alexander", "Vladimir", "Thomas",
    "Hans",   "J\x81rgen", "Fran\x87ois", "Bj\x94rn", "Jos\x82", "Ren\x82",   "Ake",      "Kim",
    "Mark",   "Paul",      "Robert",      "Dmitry",   "Igor",    "Oleg",      "Ward",     "Nick",
    "Steve",  "Bob",       "Frank",       "Wolfgang", "Pierre",  "Maria",     "Anna",     "Eva",
    "Ronald", "Jan",       "Kees",        "Marco",    "Luca",    "Carlos",    "Jes\xa4s", "Ian",
    "David",  "Richard",   "George",      "Henk",     "Piet",    "Lars",      "Ole",      "Mika",
};
// Three names use octal escapes because a hex escape takes in every hex digit that follows: the
// "e" after \244 would become part of the character. An octal escape ends after three digits.
constexpr const char* kLastNames[] = {
    "Smith",     "Jones",   "M\x81ller", "Schmidt",   "Ivanov",    "Petrov",   "Sidorov",
    "Kuznetsov", "Dupont",  "Martin",    "Bernard",   "J\x84ger",  "Sch\x94n", "Nu\244ez",
    "Garc\241a", "Brown",   "Wilson",    "Taylor",    "Anderson",  "Thomas",   "Moore",
    "Jackson",   "White",   "Harris",    "Clark",     "Lewis",     "Walker",   "Hall",
    "Young",     "King",    "Wright",    "de_Vries",  "van_Dijk",  "Jansen",   "Bakker",
    "Visser",    "Smit",    "Meijer",    "de_Boer",   "Rossi",     "Russo",    "Ferrari",
    "Esposito",  "Bianchi", "Romano",    "Colombo",   "Ricci",     "Novak",    "Kowalski",
    "Nowak",     "Horvat",  "Nagy",      "Kov\204cs", "Svoboda",   "Dvorak",   "Hansen",
    "Johansson", "Nielsen", "Larsen",    "Berg",      "Lindqvist", "Virtanen", "Korhonen",
};
constexpr const char* kTowns[] = {
    "Moscow", "Amsterdam", "Berlin_Germany", "Paris",      "Helsinki",  "Oslo",       "Stockholm",
    "Praha",  "Warszawa",  "Kyiv",           "Chicago_IL", "Dallas_TX", "Toronto_ON", "Sydney",
    "Tokyo",  "Sao_Paulo", "M\x81nchen",     "Z\x81rich",  "Wien",      "Roma",
};
// These strings hold commas themselves, so each adds several fields. Entry puts them at the end of
// the line, where a varying field count shifts nothing else.
constexpr const char* kFlags[] = {
    "CM,XA,V34,IBN,INA:bbs.example.org",    "XA,V32B,V42B",
    "CM,IBN,ITN,INA:fido.example.net",      "MO,U,PING",
    "CM,XX,V34,V42B,IBN:binkp.example.com", "XA,H16,HST,V32B",
    "CM,INA:f1.n2.z3.example.org,IBN",      "U,ENC,NEC",
};
constexpr const char* kSystems[] = {
    "Point",       "The_Station", "Fido_BBS",  "Dark_Side", "Home_Office",
    "Shadow_Land", "Info_Center", "Night_Owl", "Retro_Box", "Gate",
};

class Generator {
 public:
  // The added 1 gives seed 0 a nonzero state; an xorshift generator at zero would return zero
  // forever. The reservation is only an estimate of the bytes per entry, to spare regrowth of the
  // string.
  Generator(std::size_t entries, unsigned seed) : target_(entries), state_(seed * 2654435761u + 1) {
    out_.reserve(entries * 92);
  }

  std::string Run();

 private:
  // One xorshift step on 64 bits, of which the upper half is returned.
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<uint32_t>(state_ >> 32);
  }
  uint32_t Below(uint32_t n) { return Next() % n; }
  // The table's length is the modulus, so adding or removing a string changes the whole list for a
  // given seed.
  template <std::size_t N>
  const char* Pick(const char* const (&table)[N]) {
    return table[Below(N)];
  }

  bool Full() const { return made_ >= target_; }
  std::string Sysop();
  void Comment(const std::string& text) { out_ += ";" + text + "\r\n"; }
  // One entry line: keyword (empty for a plain node), number and the fields.
  void Entry(const char* keyword, unsigned number);
  void Zone(unsigned zone, std::size_t budget);
  void Net(unsigned net, std::size_t budget, std::vector<std::pair<unsigned, unsigned>>& bosses);

  std::size_t target_;
  uint64_t state_;
  std::size_t made_ = 0;
  std::string out_;
};

// 37 draws in 40 give the usual First_Last form; the rest give a bare "Sysop", a dot between the
// names, or an initial as in "J._Smith". The tables make 3,024 first and last name pairs, so long
// lists repeat names.
std::string Generator::Sysop() {
  switch (Below(40)) {
    case 0:
      return "Sysop";
    case 1:
      return std::string(Pick(kFirstNames)) + "." + Pick(kLastNames);
    case 2: {
      std::string initials(1, static_cast<char>('A' + Below(26)));
      return initials + "._" + Pick(kLastNames);
    }
    default:
      return std::string(Pick(kFirstNames)) + "_" + Pick(kLastNames);
  }
}

// Does not check any limit: callers compare made_ with theirs first. Only lines written here count
// as entries; comment and Boss lines do not.
void Generator::Entry(const char* keyword, unsigned number) {
  out_ += keyword;
  out_ += ',';
  out_ += std::to_string(number);
  out_ += ',';
  out_ += Pick(kSystems);
  out_ += ',';
  out_ += Pick(kTowns);
  out_ += ',';
  out_ += Sysop();
  // One entry in five has no number. The offsets keep the other numbers at three and seven digits.
  out_ += Below(5) == 0 ? ",-Unpublished-,"
                        : ",7-" + std::to_string(100 + Below(900)) + "-" +
                              std::to_string(1000000 + Below(8999999)) + ",";
  out_ += Below(3) == 0 ? "9600," : "33600,";
  out_ += Pick(kFlags);
  out_ += "\r\n";
  ++made_;
}

// A net: its Host line, hubs with their nodes, the odd Pvt, Hold and Down
// node, and now and then a node's points on "Point" lines right under it.
void Generator::Net(unsigned net, std::size_t budget,
                    std::vector<std::pair<unsigned, unsigned>>& bosses) {
  // The limit is the net's own budget or the whole list's target, not the zone's end, so the last
  // net of a zone may run past that zone's share.
  std::size_t end = std::min(made_ + budget, target_);
  Entry("Host", net);
  // Hub h is node h*100 and lists the nodes h*100+1 onwards.
  for (unsigned hub = 1; made_ < end; ++hub) {
    Entry("Hub", hub * 100);
    // At most 27 nodes follow a hub, so hub 100 ends at 127 at the latest and never reaches hub
    // 200.
    unsigned hub_nodes = 8 + Below(20);
    for (unsigned node = hub * 100 + 1; node <= hub * 100 + hub_nodes && made_ < end; ++node) {
      uint32_t kind = Below(100);
      Entry(kind < 6 ? "Pvt" : kind < 9 ? "Hold" : kind < 11 ? "Down" : "", node);
      // A node gets points here or a Boss list later, never both, so its point numbers are not
      // repeated. Node 102 leaves 3 on division by 11 and gets points at once; 105 is a multiple
      // of 7 and is kept for later; 322 fits both tests and takes the first.
      if (node % 11 == 3) {
        unsigned points = 1 + Below(3);
        for (unsigned p = 1; p <= points && made_ < end; ++p) Entry("Point", p);
      } else if (node % 7 == 0) {
        bosses.emplace_back(net, node);
      }
    }
  }
}

// A zone: its Zone line, a few gates right under it (in the zone's own net),
// its regions with their region-level nodes and nets, and then the point
// lists of the zone behind their Boss lines.
void Generator::Zone(unsigned zone, std::size_t budget) {
  std::size_t end = std::min(made_ + budget, target_);
  Comment("S Zone " + std::to_string(zone));
  Entry("Zone", zone);
  for (unsigned gate = 1; gate <= 4 && made_ < end; ++gate) Entry("", gate * 10 + zone);
  std::vector<std::pair<unsigned, unsigned>> bosses;
  // Held back from the regions and nets so that the Boss lists have room. With 6,995 entries left,
  // 999 are reserved.
  std::size_t point_share = (end - made_) / 7;  // about one entry in seven is a point
  unsigned net = 1000;                          // above every region number
  for (unsigned region = 10; region < 1000 && made_ + point_share < end; ++region) {
    Comment("S Region " + std::to_string(region));
    Entry("Region", region);
    for (unsigned k = 1; k <= 2 && made_ < end; ++k) Entry("", k);
    unsigned nets = 3 + Below(10);
    // The net number is not reset between regions, which keeps it unique within the zone.
    for (unsigned k = 0; k < nets && made_ + point_share < end; ++k, ++net) {
      Net(net, 50 + Below(250), bosses);
    }
  }
  Comment("S Points of zone " + std::to_string(zone));
  for (auto [boss_net, boss_node] : bosses) {
    if (made_ >= end) break;
    out_ += "Boss," + std::to_string(zone) + ":" + std::to_string(boss_net) + "/" +
            std::to_string(boss_node) + "\r\n";
    unsigned points = 1 + Below(12);
    // Every fourth point carries the keyword and the others leave it empty, so both forms occur
    // under a Boss line.
    for (unsigned p = 1; p <= points && made_ < end; ++p) Entry(p % 4 == 0 ? "Point" : "", p);
  }
}

std::string Generator::Run() {
  Comment("A FidoNet Nodelist for Friday, January 2, 2026 -- Day number 002 : 12345");
  Comment("S");
  Comment("S A synthetic list for measuring the nodelist compiler.");
  Comment("S");
  // Shares of the world's zones, as on a real list of the late 1990s.
  constexpr std::array<std::pair<unsigned, double>, 6> kZones = {
      {{1, 0.30}, {2, 0.50}, {3, 0.06}, {4, 0.06}, {5, 0.04}, {6, 0.04}}};
  for (std::size_t k = 0; k < kZones.size(); ++k) {
    // For 100,000 entries zone 1 gets 30,000 and zone 2 gets 50,000. The last zone takes what is
    // really left, which evens out rounding and nets that overran their zone.
    std::size_t share =
        k + 1 == kZones.size()
            ? target_ - made_
            : static_cast<std::size_t>(static_cast<double>(target_) * kZones[k].second);
    Zone(kZones[k].first, share);
  }
  // Whatever is left (the zones' structure ran short) goes to one more zone.
  for (unsigned zone = 7; !Full(); ++zone) Zone(zone, target_ - made_);
  Comment("S End of list");
  out_ += '\x1a';
  // A member is not moved on return by itself. The move avoids copying the whole text and leaves
  // the generator spent, so Run is for one call per object.
  return std::move(out_);
}

}  // namespace

std::string GenerateNodelist(std::size_t entries, unsigned seed) {
  return Generator(entries, seed).Run();
}

}  // namespace nodelist_bench
