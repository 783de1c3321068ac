// Tosses 10,000 echomail messages in 10 packets into a fresh base and prints
// the messages per second; then the same packets tossed by Debian's
// crashmail into *.msg areas, for comparison (skipped with a line when it
// is not installed). Run it from the build tree: bench/toss/bench_toss.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "ftn/hudson/base_creation.h"
#include "ftn/packet/packet_writer.h"
#include "mail/mail_job.h"
#include "mail/tosser.h"
#include "mail/zoltmail_program.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPackets = 10;
constexpr int kMessagesPerPacket = 1000;
// ZOLT.CTL, ZOLTMAIL.CFG and crashmail.prefs below repeat these two addresses as literal text, so
// a change here must be made there too.
const ftn::Address kPoint{2, 280, 1, 7};
const ftn::Address kBoss{2, 280, 1, 0};

// Keeps just the latest line of the tosser's log, so the timed run prints nothing and its closing
// line can be shown once the clock has stopped.
class QuietLog final : public mail::MailLog {
 public:
  // The view is copied into a string because the text behind it need not outlive the call.
  void Line(std::string_view text) override { last = std::string(text); }
  std::string last;
};

// Builds one whole packet in memory, so the cost of making the messages stays outside both
// measured times.
std::string Packet(int packet) {
  auto header = ftn::MakePacketHeader(kBoss, kPoint, "", {2027, 1, 5, 6, 30, 0, 0});
  ftn::PacketWriter writer(*header);
  for (int i = 0; i < kMessagesPerPacket; ++i) {
    // Numbers run on across packets, which gives every message its own subject and MSGID: packet
    // 3, i 42 gives n 3042 and the serial 103042. Repeated MSGIDs could be taken for duplicates
    // and not be stored.
    const int n = packet * kMessagesPerPacket + i;
    ftn::PackedMessage m;
    m.orig_net = 5020;
    m.orig_node = 2;
    m.dest_net = 280;
    m.dest_node = 1;
    m.date_time = "05 Jan 27  06:30:15";
    m.from = "Ann Sender";
    m.to = "All";
    m.subject = "Message " + std::to_string(n);
    // The AREA line must come first in the text, as it marks the message as echomail and names its
    // area. Lines end in a bare CR, and a control line starts with the byte 01h.
    m.text = "AREA:BENCH.ECHO\r\x01MSGID: 2:5020/2 " + std::to_string(100000 + n) + "\r";
    // Each line is 69 characters and a CR, so the body adds 12 * 70 = 840 bytes to a message.
    for (int line = 0; line < 12; ++line) {
      m.text += "A line of an ordinary message, as long as most lines are in echomail.\r";
    }
    m.text +=
        "--- bench\r * Origin: the bench (2:5020/2)\rSEEN-BY: 280/1 5020/2\r\x01PATH: 5020/2\r";
    writer.Add(m);
  }
  return writer.Bytes();
}

// The stream is a temporary: it is flushed and closed at the end of the statement, so the file is
// complete before a tosser opens it. Binary mode keeps the packet bytes unchanged.
void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

void FillInbound(const fs::path& inbound, const std::vector<std::string>& packets) {
  for (std::size_t i = 0; i < packets.size(); ++i) {
    char name[32];
    // Names count from 1 in eight hex digits: the first packet is 00000001.pkt and the tenth
    // 0000000a.pkt.
    std::snprintf(name, sizeof name, "%08zx.pkt", i + 1);
    Write(inbound / name, packets[i]);
  }
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Sets up a complete installation under root, then times the toss inside this process. `seconds`
// is set only after RunToss; the earlier returns leave the caller's value.
bool TossWithZoltmail(const fs::path& root, const std::vector<std::string>& packets,
                      double& seconds) {
  const fs::path base = root / "base", netmail = root / "netmail", inbound = root / "in";
  for (const fs::path& folder : {base, netmail, inbound, root / "out"})
    fs::create_directories(folder);
  if (!hudson::CreateBase(base.string()).ok()) return false;
  // Lists such as Addresses, Origins and Areas are each closed by a line with a single full stop,
  // so an added entry must go before that line.
  Write(root / "ZOLT.CTL",
        "Jane Point\nAddresses\n2:280/1.7\n.\n" + base.string() + "\nnano\n" + root.string() +
            "\ntoss\nscan\npack\nlink\nOrigins\nbench\n.\nAreas\n"
            "  1 1 1 BENCH.ECHO The bench\n.\nIgnore from\n.\nIgnore subject\n.\n" +
            netmail.string() + "\nHeader\n.\nReply\n.\nFooter\n.\nY\nN\nN\n0\n");
  Write(root / "ZOLTMAIL.CFG", "Inbound " + inbound.string() + "\nOutbound " +
                                   (root / "out").string() + "\nBoss 2:280/1\nDupeRing 20000\n");
  FillInbound(inbound, packets);
  mail::MailJob job;
  if (base::Status loaded = mail::LoadMailJob((root / "ZOLT.CTL").string(), job); !loaded.ok()) {
    std::cerr << loaded.message() << "\n";
    return false;
  }
  QuietLog log;
  // The job holds only the address of the log, which therefore has to stay alive until RunToss
  // returns.
  job.log = &log;
  // The clock starts after the base, the settings and the inbound packets are ready, so this
  // figure covers RunToss alone.
  const auto start = std::chrono::steady_clock::now();
  const int code = mail::RunToss(job);
  seconds = Seconds(start);
  std::cout << "  zoltmail: " << log.last << " (exit " << code << ")\n";
  return code == 0;
}

// Tries two fixed places in order and does not search PATH. An empty result tells main to skip the
// comparison.
std::string FindCrashmail() {
  for (const char* path : {"/usr/bin/crashmail", "/usr/local/bin/crashmail"}) {
    if (::access(path, X_OK) == 0) return path;
  }
  return "";
}

bool TossWithCrashmail(const std::string& program, const fs::path& root,
                       const std::vector<std::string>& packets, double& seconds) {
  const fs::path inbound = root / "in", out = root / "out", temp = root / "tmp",
                 areas = root / "areas";
  // The preferences below name these same folders, so the two lists must be changed together.
  for (const fs::path& folder :
       {inbound, out, temp, areas / "NETMAIL", areas / "BAD", areas / "BENCH.ECHO"}) {
    fs::create_directories(folder);
  }
  const std::string prefs =
      "SYSOP \"Jane Point\"\n"
      "LOGFILE \"" +
      (root / "crashmail.log").string() +
      "\"\n"
      "LOGLEVEL 1\n"
      "DUPEFILE \"" +
      (root / "crashmail.dupes").string() +
      "\" 20000\n"
      "DUPEMODE BAD\n"
      "INBOUND \"" +
      inbound.string() +
      "\"\n"
      "OUTBOUND \"" +
      out.string() +
      "\"\n"
      "TEMPDIR \"" +
      temp.string() +
      "\"\n"
      "CREATEPKTDIR \"" +
      temp.string() +
      "\"\n"
      "PACKETDIR \"" +
      out.string() +
      "\"\n"
      "STATSFILE \"" +
      (root / "crashmail.stats").string() +
      "\"\n"
      "AKA 2:280/1.7\n"
      "NODE 2:280/1.0 \"\" \"\"\n"
      "NETMAIL \"NETMAIL\" 2:280/1.7 MSG \"" +
      (areas / "NETMAIL").string() +
      "\"\n"
      "AREA \"BAD\" 2:280/1.7 MSG \"" +
      (areas / "BAD").string() +
      "\"\n"
      "AREA \"BENCH.ECHO\" 2:280/1.7 MSG \"" +
      (areas / "BENCH.ECHO").string() +
      "\"\n"
      "EXPORT 2:280/1.0\n";
  Write(root / "crashmail.prefs", prefs);
  FillInbound(inbound, packets);
  const std::string settings = (root / "crashmail.prefs").string();
  // This time also includes starting the process and whatever the program does before and after
  // tossing, unlike the figure for zoltmail.
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  // The child leaves through _exit if execl fails, so it does not flush a copy of the parent's
  // output buffers. Its code 127 then makes this function return false.
  if (child == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    // Setting the variable to any value, even an empty one, leaves the program's output on the
    // terminal.
    if (null >= 0 && !::getenv("ZOLT_BENCH_VERBOSE")) {
      ::dup2(null, 1);
      ::dup2(null, 2);
    }
    ::execl(program.c_str(), program.c_str(), "SETTINGS", settings.c_str(), "TOSS", nullptr);
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  seconds = Seconds(start);
  // Counted after the clock has stopped. The count is only printed, to show how much really
  // reached the area; success is judged by the exit code alone.
  std::size_t stored = 0;
  for (const auto& entry : fs::directory_iterator(areas / "BENCH.ECHO")) {
    if (entry.path().extension() == ".msg") ++stored;
  }
  std::cout << "  crashmail: " << stored << " messages in BENCH.ECHO (exit "
            << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << ")\n";
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main() {
  std::vector<std::string> packets;
  // Both tossers get these same bytes, so their figures compare equal work.
  for (int i = 0; i < kPackets; ++i) packets.push_back(Packet(i));
  const double messages = kPackets * kMessagesPerPacket;
  std::cout << "toss: " << kPackets << " packets of " << kMessagesPerPacket
            << " echomail messages into a fresh base\n";

  // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
  // pointer to a literal.
  char pattern[] = "/tmp/zolt-bench-toss-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) return 1;
  const fs::path root = pattern;
  double zoltmail_seconds = 0;
  const bool zoltmail_ok = TossWithZoltmail(root / "zoltmail", packets, zoltmail_seconds);
  // With 10,000 messages, a toss of 0.5 s prints as 20000 messages/s.
  std::printf("  zoltmail:  %8.0f messages/s (%.3f s)\n", messages / zoltmail_seconds,
              zoltmail_seconds);

  bool keep = false;  // a failed run leaves its folders to look at
  const std::string crashmail = FindCrashmail();
  if (crashmail.empty()) {
    std::cout << "  crashmail: not installed, skipped\n";
  } else {
    double crashmail_seconds = 0;
    if (TossWithCrashmail(crashmail, root / "crashmail", packets, crashmail_seconds)) {
      std::printf("  crashmail: %8.0f messages/s (%.3f s), into *.msg areas\n",
                  messages / crashmail_seconds, crashmail_seconds);
    } else {
      std::cout << "  crashmail: did not toss; see " << (root / "crashmail").string()
                << " (ZOLT_BENCH_VERBOSE=1 shows its output)\n";
      keep = true;
    }
  }
  // With an error code passed in, remove_all reports trouble there instead of throwing, so a
  // failed cleanup does not change the result.
  std::error_code ignored;
  if (!keep && zoltmail_ok) fs::remove_all(root, ignored);
  // Only zoltmail decides the exit code; a crashmail that is absent or fails still gives 0.
  return zoltmail_ok ? 0 : 1;
}
