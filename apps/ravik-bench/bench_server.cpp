// ravik-bench server [--region HOST:PORT] [--peers N] [--seconds S]
//
// Runs ravik-server in its own process (unless a region is given), connects
// N simulated players in full rooms (12, the game's limit) that stream
// their car's state 10 times a second and make one reliable call a second,
// and prints one JSON object:
//   cpu_share      server CPU time over wall time while measuring (null for a remote region)
//   p99_ms         99th percentile of relay latency, sender to receiver, streams and calls
//   peak_mb        the server's peak resident memory (null for a remote region)
//   lost_reliable  reliable calls sent while measuring that did not arrive everywhere
// The simulated players carry their send time in the car state's gear value
// and in the call's argument; both ends share this process's clock.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unistd.h>
#include <signal.h>
#include <sys/wait.h>
#include <vector>

#include "bench.hpp"
#include "engine/net/host.hpp"
#include "engine/net/wire.hpp"

namespace {

using namespace ravik;
using namespace ravik::net;
using Clock = std::chrono::steady_clock;

constexpr int kRoomSize = 12;  // the server's player limit
constexpr double kStreamInterval = 0.1;
constexpr double kCallInterval = 1.0;
// The players are split into consecutive blocks, one per thread, each with its own network host.
constexpr int kThreads = 8;
constexpr double kSetupLimit = 60;  // seconds for everyone to be in a room
constexpr double kDrain = 3;        // seconds to let the last reliable calls land

// One origin for every thread, so that a stamp written by one worker can be subtracted from the
// clock of another.
Clock::time_point gStart = Clock::now();
double Now() { return std::chrono::duration<double>(Clock::now() - gStart).count(); }
int64_t Micros() { return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - gStart).count(); }

// What Run and the workers share. Run flips the flags and the workers poll them on each pass; the
// counters are atomic, and only latencies needs the mutex. It must outlive the threads, which hold
// it by reference.
struct Shared {
  std::vector<std::atomic<int>> roomReady;  // 1 once the room's creator is in it
  std::atomic<int> active{0};
  std::atomic<bool> measuring{false}, sending{true}, stop{false};
  std::atomic<int64_t> windowStart{0}, windowEnd{INT64_MAX};
  std::atomic<uint64_t> reliableExpected{0}, reliableReceived{0}, streamsReceived{0};
  std::mutex m;
  // Filled by each worker once, as it ends; Run reads it after joining them and so takes no lock.
  std::vector<float> latencies;  // ms
  explicit Shared(int rooms) : roomReady(size_t(rooms)) {}
};

// One simulated player. Its state moves from Connecting to Greeted on Welcome, to Joining once the
// room request is sent, to InRoom on Joined, and to Active when its own car is instantiated. A
// refused request puts it back to Greeted until retryAt.
struct SimPeer {
  int index = 0, room = 0;
  PeerId id = kNoPeer;
  enum { Connecting, Greeted, Joining, InRoom, Active } state = Connecting;
  int actor = 0, view = 0, members = 0;
  double nextStream = 0, nextCall = 0, retryAt = 0;
};

// Drives players first to first + count - 1 on one thread: each pass sends what is due, then
// handles what has arrived. If the host cannot be created the thread ends at once, its players
// never become active and Run returns 1.
void Worker(const std::string& host, uint16_t port, int first, int count, Shared& sh) {
  auto h = Host::Create({.maxPeers = size_t(count), .timeoutMs = 15000});
  if (!h) return;
  // Sized once and left so, because byId keeps pointers to its elements.
  std::vector<SimPeer> peers(static_cast<size_t>(count));
  std::unordered_map<PeerId, SimPeer*> byId;
  for (int i = 0; i < count; ++i) {
    SimPeer& p = peers[size_t(i)];
    p.index = first + i;
    // Twelve consecutive indices share a room, and a room may span two threads: with 150 players
    // per thread, room 12 holds players 144 to 155. That is why roomReady lives in Shared.
    p.room = p.index / kRoomSize;
    p.id = h->Connect(host, port);
    byId[p.id] = &p;
  }
  std::vector<float> lat;
  auto send = [&](SimPeer& p, Msg t, Args f, uint8_t ch = kReliableChannel, bool rel = true) {
    Bytes b = Encode(Message{t, std::move(f)});
    h->Send(p.id, ch, b, rel);
  };
  HostEvent e;
  while (!sh.stop) {
    double now = Now();
    int64_t us = Micros();
    for (SimPeer& p : peers) {
      // The first index of each room creates it; the others hold back until roomReady is set, so
      // they do not ask for a room that is not there yet.
      bool creator = p.index % kRoomSize == 0;
      if (p.state == SimPeer::Greeted && now >= p.retryAt && (creator || sh.roomReady[size_t(p.room)])) {
        std::string room = "bench-" + std::to_string(p.room);
        if (creator)
          send(p, Msg::CreateRoom, {room, "NormalLobby", kRoomSize, true, true, Properties{}, Bytes{}});
        else
          send(p, Msg::JoinRoom, {room, Bytes{}});
        p.state = SimPeer::Joining;
      }
      if (p.state == SimPeer::Active && sh.sending) {
        if (now >= p.nextStream) {
          // Advancing from the planned time keeps the rate steady, and the max limits catching up
          // after a stall. Due at 5.0 and sent at 5.02, the next is due at 5.1; sent at 6.0, it is
          // due at 5.9, so one extra goes out at once instead of nine.
          p.nextStream = std::max(p.nextStream + kStreamInterval, now - kStreamInterval);
          // The low 31 bits of the microsecond clock, which fit an int and wrap after about 36
          // minutes. The stamp sits at index 5 of the state, where the StreamData case reads it
          // back.
          int stamp = int(us & 0x7fffffff);
          send(p, Msg::Stream,
               {p.view, Args{0.5f, 0.f, 0.1f, 0.f, 0.f, stamp, false, false, true, false, Value::Vec3({1, 2, 3}),
                             Value::Quat({1, 0, 0, 0}), Value::Vec3({0, 0, 5})}},
               kStreamChannel, false);
        }
        if (now >= p.nextCall) {
          p.nextCall = std::max(p.nextCall + kCallInterval, now - kCallInterval);
          int stamp = int(us & 0x7fffffff);
          if (sh.measuring) sh.reliableExpected += uint64_t(p.members);  // "Emoji" goes to all, the sender too
          send(p, Msg::Rpc, {p.view, "Emoji", Args{stamp}});
        }
      }
    }
    int handled = 0;
    // The cap returns control to the sending loop even when events keep coming in, so that a flood
    // of arrivals cannot hold up the players' own streams and calls.
    while (h->Service(e, handled == 0 ? 1 : 0) && handled < 20000) {
      ++handled;
      auto it = byId.find(e.peer);
      if (it == byId.end()) continue;
      SimPeer& p = *it->second;
      if (e.type == HostEvent::Type::Connected) {
        send(p, Msg::Hello, {kProtocolVersion, "bench" + std::to_string(p.index), "bench" + std::to_string(p.index)});
        continue;
      }
      if (e.type == HostEvent::Type::Disconnected) {
        std::fprintf(stderr, "bench: player %d was disconnected\n", p.index);
        continue;
      }
      Message m;
      if (Decode(e.data.data(), e.data.size(), kServerLimits, m) != DecodeError::None) continue;
      const Args& f = m.fields;
      // Masked like the stamps so that a difference survives the wrap: sent at 0x7ffffff0 and
      // received at 0x10 gives 0x20 after the mask, 32 microseconds.
      int64_t nowUs = Micros() & 0x7fffffff;
      switch (m.type) {
        case Msg::Welcome:
          p.state = SimPeer::Greeted;
          break;
        case Msg::JoinFailed:
        case Msg::CreateFailed:
          p.state = SimPeer::Greeted;
          p.retryAt = Now() + 0.5;
          break;
        case Msg::Joined:
          p.state = SimPeer::InRoom;
          p.actor = int(f[5].asInt());
          // Starts from the player list in the reply and then follows PlayerEntered and
          // PlayerLeft, as it sets how many arrivals each call is expected to have.
          p.members = int(f[3].asArray().size());
          send(p, Msg::Instantiate, {"OnlineCars/Bench", Value::Vec3({0, 0, 0}), Value::Quat({1, 0, 0, 0}), 1});
          break;
        case Msg::PlayerEntered:
          ++p.members;
          break;
        case Msg::PlayerLeft:
          --p.members;
          break;
        case Msg::Instantiated:
          // Cars of other players are announced too; only this player's own, matched by actor
          // number, gives the view id that its streams and calls carry.
          if (int(f[2].asInt()) == p.actor && p.state == SimPeer::InRoom) {
            p.view = int(f[0].asInt());
            p.state = SimPeer::Active;
            // Staggers the players so that they do not all send in the same instant. Player 37
            // starts streaming 0.07 s from now and calling 0.37 s from now.
            p.nextStream = Now() + (p.index % 10) * 0.01;
            p.nextCall = Now() + (p.index % 100) * 0.01;
            if (p.index % kRoomSize == 0) sh.roomReady[size_t(p.room)] = 1;
            sh.active++;
          }
          break;
        case Msg::StreamData:
          if (sh.measuring) {
            int64_t sent = f[2].asArray()[5].asInt();
            lat.push_back(float(((nowUs - sent) & 0x7fffffff) / 1000.0));
            sh.streamsReceived++;
          }
          break;
        case Msg::RpcCall: {
          int64_t sent = f[3].asArray().empty() ? 0 : f[3].asArray()[0].asInt();
          // Calls are judged by when they were sent, not by when they arrive, so one sent late in
          // the window still counts if it lands during the drain. Streams above are counted by
          // arrival.
          if (sent >= sh.windowStart && sent <= sh.windowEnd) {
            sh.reliableReceived++;
            lat.push_back(float(((nowUs - sent) & 0x7fffffff) / 1000.0));
          }
          break;
        }
        default:
          break;
      }
    }
    h->Flush();
  }
  // Samples stay in the thread's own vector until here, so no lock is taken while latencies are
  // being measured.
  std::lock_guard<std::mutex> g(sh.m);
  sh.latencies.insert(sh.latencies.end(), lat.begin(), lat.end());
}

struct ProcUsage {
  double cpuSeconds = 0;
  double peakMb = 0;
};
// Reads totals since the process started, so a share needs two readings. If the process is gone,
// both figures stay 0.
ProcUsage ReadProc(pid_t pid) {
  ProcUsage u;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string s((std::istreambuf_iterator<char>(stat)), {});
  // The command name stands in parentheses and may hold spaces or parentheses itself, so fields
  // are counted from the last one. f[0] is then the state, and f[11] and f[12] are user and system
  // time in clock ticks.
  size_t close = s.rfind(')');
  if (close != std::string::npos) {
    std::vector<std::string> f;
    size_t at = close + 2;
    while (at < s.size()) {
      size_t sp = s.find(' ', at);
      f.push_back(s.substr(at, sp - at));
      if (sp == std::string::npos) break;
      at = sp + 1;
    }
    if (f.size() > 13) u.cpuSeconds = (std::stod(f[11]) + std::stod(f[12])) / double(sysconf(_SC_CLK_TCK));
  }
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  // VmHWM is the peak resident size in kB.
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) u.peakMb = std::stod(line.substr(6)) / 1024.0;
  return u;
}

// Options come in pairs of name and value, hence the step of two. Returns 0 only if every player
// became active, 2 for a malformed region and 1 for other failures.
int Run(int argc, char** argv) {
  std::string region;
  int peers = 1200;
  double seconds = 20;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--region")
      region = argv[i + 1];
    else if (a == "--peers")
      peers = std::max(1, std::atoi(argv[i + 1]));
    else if (a == "--seconds")
      seconds = std::max(1.0, std::atof(argv[i + 1]));
  }
  std::string host = "127.0.0.1";
  uint16_t port = 0;
  pid_t server = -1;
  auto data = std::filesystem::temp_directory_path() / ("ravik-bench-" + std::to_string(getpid()));
  if (!region.empty()) {
    if (!ParseAddress(region, host, port)) {
      std::fprintf(stderr, "bench: --region wants HOST:PORT\n");
      return 2;
    }
  } else {
    // The server is expected beside this executable, whatever the working directory.
    std::string exe = (std::filesystem::canonical("/proc/self/exe").parent_path() / "ravik-server").string();
    int fds[2];
    if (pipe(fds) != 0) return 1;
    // Forked before any worker thread starts, as a child gets only the thread that called fork.
    server = fork();
    if (server == 0) {
      dup2(fds[1], 1);
      close(fds[0]);
      std::string d = data.string();
      // Every simulated player comes from loopback: lift the per-address cap.
      execl(exe.c_str(), exe.c_str(), "--port", "0", "--bind", "127.0.0.1", "--data", d.c_str(), "--max-per-address",
            "0", (char*)nullptr);
      // Reached only when execl fails; _exit leaves without running the parent's exit handlers or
      // flushing its copied output buffers.
      _exit(127);
    }
    // Without this the parent would hold the pipe's write end itself, and fgets would wait forever
    // on a server that died before printing.
    close(fds[1]);
    FILE* out = fdopen(fds[0], "r");
    char line[512] = {};
    if (!fgets(line, sizeof line, out) || !std::strstr(line, "\"port\": ")) {
      std::fprintf(stderr, "bench: %s did not start\n", exe.c_str());
      return 1;
    }
    // The server was asked for port 0 and reports the one it got; 8 is the length of the matched
    // text before the number.
    port = uint16_t(std::atoi(std::strstr(line, "\"port\": ") + 8));
  }

  int rooms = (peers + kRoomSize - 1) / kRoomSize;
  Shared sh(rooms);
  std::vector<std::thread> threads;
  // Rounded up, so fewer threads may start: 20 players give 3 per thread, and the seventh thread
  // takes the last 2.
  int per = (peers + kThreads - 1) / kThreads;
  for (int t = 0, first = 0; t < kThreads && first < peers; ++t, first += per)
    threads.emplace_back(Worker, host, port, first, std::min(per, peers - first), std::ref(sh));

  // Measuring goes ahead after the limit even if some players are missing; active_peers and the
  // exit code show it.
  double setupEnd = Now() + kSetupLimit;
  while (sh.active < peers && Now() < setupEnd) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  int active = sh.active;
  std::this_thread::sleep_for(std::chrono::seconds(2));  // let the streams settle

  ProcUsage u0 = server > 0 ? ReadProc(server) : ProcUsage{};
  double t0 = Now();
  sh.windowStart = Micros() & 0x7fffffff;
  sh.measuring = true;
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  sh.windowEnd = Micros() & 0x7fffffff;
  sh.measuring = false;
  double t1 = Now();
  ProcUsage u1 = server > 0 ? ReadProc(server) : ProcUsage{};
  // Workers stop sending but keep receiving until stop is set, which gives calls still under way
  // time to arrive.
  sh.sending = false;
  std::this_thread::sleep_for(std::chrono::duration<double>(kDrain));
  sh.stop = true;
  for (auto& t : threads) t.join();
  if (server > 0) {
    // Read again so that the peak covers the drain too, and before the kill, since the /proc entry
    // goes away with the process.
    u1.peakMb = ReadProc(server).peakMb;
    kill(server, SIGTERM);
    // Waits for the server to exit before its data folder is removed.
    waitpid(server, nullptr, 0);
    std::filesystem::remove_all(data);
  }

  std::vector<float>& l = sh.latencies;
  std::sort(l.begin(), l.end());
  // With 1000 samples this is index 990. No samples at all give -1.
  double p99 = l.empty() ? -1 : l[std::min(l.size() - 1, size_t(double(l.size()) * 0.99))];
  long long lost = (long long)sh.reliableExpected.load() - (long long)sh.reliableReceived.load();
  // Processor seconds of all the server's threads over wall seconds, so a server that keeps two
  // cores busy shows about 2.
  std::string cpu = server > 0 ? std::to_string((u1.cpuSeconds - u0.cpuSeconds) / (t1 - t0)) : "null";
  std::string mem = server > 0 ? std::to_string(u1.peakMb) : "null";
  std::printf(
      "{\"peers\": %d, \"active_peers\": %d, \"room_size\": %d, \"seconds\": %g, \"cpu_share\": %s, \"p99_ms\": %.2f, "
      "\"peak_mb\": %s, \"lost_reliable\": %lld, \"streams_received_per_s\": %.0f}\n",
      peers, active, kRoomSize, t1 - t0, cpu.c_str(), p99, mem.c_str(), std::max(0LL, lost),
      double(sh.streamsReceived.load()) / (t1 - t0));
  return active == peers ? 0 : 1;
}

}  // namespace

RAVIK_BENCH(server, Run, "usage: ravik-bench server [--region HOST:PORT] [--peers N] [--seconds S]");
