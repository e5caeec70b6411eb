// POSIX system information for the platform interface: kernel version, memory,
// network adapters and the resolver's settings.
#include "platform/platform.hpp"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

namespace plat {

// Reads a leading run of decimal digits (at most nine, so no overflow).
static int32_t leading_number(const char*& p) {
  int32_t n = 0;
  // Keeps at most nine digits so n stays below 10^9 and fits int32_t; the loop after it skips any
  // further digits, so p ends on the character after the number.
  for (int k = 0; k < 9 && *p >= '0' && *p <= '9'; k++, p++) n = n * 10 + (*p - '0');
  while (*p >= '0' && *p <= '9') p++;
  return n;
}

bool os_version(OsVersion& out) {
  struct utsname u;
  if (uname(&u) != 0) return false;
  const char* p = u.release;
  out.major = leading_number(p);
  // Each part is read only when a '.' follows the previous one: "6.5.0-21" gives 6, 5, 0 and stops
  // at '-', while "6" gives 6, 0, 0.
  out.minor = *p == '.' ? leading_number(++p) : 0;
  out.build = *p == '.' ? leading_number(++p) : 0;
  return true;
}

// The "Name: N kB" lines of a /proc file, in bytes.
static std::map<std::string, uint64_t> kilobyte_lines(const char* file) {
  std::map<std::string, uint64_t> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const size_t colon = line.find(':');
    // Lines without a colon are skipped; a line with a colon but no digits stores 0.
    if (colon == std::string::npos) continue;
    const char* p = line.c_str() + colon + 1;
    while (*p == ' ' || *p == '\t') p++;
    uint64_t n = 0;
    for (; *p >= '0' && *p <= '9'; p++) n = n * 10 + static_cast<uint64_t>(*p - '0');
    // The key is the text before the colon. Digit reading stops at the blank before "kB", so
    // "MemTotal: 16 kB" stores 16384. A repeated key keeps its last value.
    out[line.substr(0, colon)] = n * 1024;
  }
  return out;
}

bool memory_figures(MemoryFigures& out) {
  std::map<std::string, uint64_t> mem = kilobyte_lines("/proc/meminfo");
  // Only a missing MemTotal fails. Other missing keys read as 0 through operator[], which inserts
  // them.
  if (!mem.count("MemTotal")) return false;
  out.total_physical = mem["MemTotal"];
  // Falls back to MemFree when MemAvailable is absent.
  out.avail_physical = mem.count("MemAvailable") ? mem["MemAvailable"] : mem["MemFree"];
  out.total_page = out.total_physical + mem["SwapTotal"];
  out.avail_page = out.avail_physical + mem["SwapFree"];
  // The default virtual size is 2^47 = 140737488355328 bytes. A finite RLIMIT_AS soft limit below
  // that replaces it.
  out.total_virtual = uint64_t{1} << 47;
  struct rlimit limit;
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      static_cast<uint64_t>(limit.rlim_cur) < out.total_virtual)
    out.total_virtual = static_cast<uint64_t>(limit.rlim_cur);
  // VmSize is this process's own mapped size in bytes. The available figure is clamped at 0 when
  // mapped exceeds the total.
  const uint64_t mapped = kilobyte_lines("/proc/self/status")["VmSize"];
  out.avail_virtual = mapped < out.total_virtual ? out.total_virtual - mapped : 0;
  return true;
}

static std::string ipv4_text(const struct sockaddr* a) {
  // Yields an empty string for a null or non-IPv4 address, and also when inet_ntop fails.
  if (!a || a->sa_family != AF_INET) return {};
  char buf[INET_ADDRSTRLEN] = {};
  const auto* in = reinterpret_cast<const struct sockaddr_in*>(a);
  return inet_ntop(AF_INET, &in->sin_addr, buf, sizeof buf) ? std::string(buf) : std::string();
}

// The kind of an interface in the numbering the adapter queries use.
static int32_t adapter_type(const std::string& name) {
  std::ifstream in("/sys/class/net/" + name + "/type");
  int arp = 0;
  // An unreadable or non-numeric type file maps to 1, as do all unlisted hardware types.
  if (!(in >> arp)) return 1;
  // Ethernet-type interfaces give 71 when a sysfs wireless entry exists and 6 otherwise.
  if (arp == ARPHRD_ETHER) return access(("/sys/class/net/" + name + "/wireless").c_str(), F_OK) == 0 ? 71 : 6;
  if (arp == ARPHRD_PPP) return 23;
  return 1;
}

// The gateway of the default route through an interface (/proc/net/route holds the
// addresses as hexadecimal in network byte order read as a host-order number).
static std::string default_gateway(const std::string& name) {
  std::ifstream in("/proc/net/route");
  std::string line;
  // Discards the header line before the route entries.
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string iface, destination, gateway;
    if (!(fields >> iface >> destination >> gateway)) continue;
    // Only a default route (destination 00000000) of this interface counts, and the first such
    // line wins.
    if (iface != name || destination != "00000000") continue;
    struct in_addr a;
    // On a little-endian host, "0101A8C0" parses to 0x0101A8C0. Stored unchanged in s_addr, its
    // bytes give 192.168.1.1.
    a.s_addr = static_cast<in_addr_t>(std::strtoul(gateway.c_str(), nullptr, 16));
    char buf[INET_ADDRSTRLEN] = {};
    if (inet_ntop(AF_INET, &a, buf, sizeof buf)) return buf;
  }
  return {};
}

bool network_adapters(std::vector<NetworkAdapter>& out) {
  struct ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  // getifaddrs returns one entry per address family. The map merges the entries of one name into a
  // single adapter.
  std::map<std::string, NetworkAdapter> found;
  for (struct ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_name || (a->ifa_flags & IFF_LOOPBACK)) continue;
    // The adapter is created before the address check, so an interface with no address still
    // appears, with only its name.
    NetworkAdapter& n = found[a->ifa_name];
    n.name = a->ifa_name;
    if (!a->ifa_addr) continue;
    if (a->ifa_addr->sa_family == AF_PACKET) {
      const auto* ll = reinterpret_cast<const struct sockaddr_ll*>(a->ifa_addr);
      // The copied length is clamped to the size of sll_addr.
      n.mac.assign(ll->sll_addr, ll->sll_addr + std::min<size_t>(ll->sll_halen, sizeof ll->sll_addr));
    } else if (a->ifa_addr->sa_family == AF_INET && n.ip_address.empty()) {
      n.ip_address = ipv4_text(a->ifa_addr);
      n.netmask = ipv4_text(a->ifa_netmask);
    }
  }
  freeifaddrs(list);
  out.clear();
  for (auto& [name, n] : found) {
    n.index = if_nametoindex(name.c_str());
    n.type = adapter_type(name);
    n.gateway = default_gateway(name);
    out.push_back(std::move(n));
  }
  // The final order is by interface index. Names whose lookup gave 0 share that index and keep the
  // map's name order.
  std::stable_sort(out.begin(), out.end(),
                   [](const NetworkAdapter& a, const NetworkAdapter& b) { return a.index < b.index; });
  return true;
}

bool network_present() {
  struct ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool present = false;
  // Stops at the first non-loopback entry that is up.
  for (struct ifaddrs* a = list; a && !present; a = a->ifa_next)
    present = !(a->ifa_flags & IFF_LOOPBACK) && (a->ifa_flags & IFF_UP);
  freeifaddrs(list);
  return present;
}

ResolverFacts resolver_facts() {
  ResolverFacts out;
  // A missing file leaves every field at its default, because getline fails at once.
  std::ifstream in("/etc/resolv.conf");
  std::string line, search;
  int servers = 0;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string key, value;
    // Lines with fewer than two words are skipped. Only the first value is read, so "search a b"
    // keeps "a".
    if (!(fields >> key >> value)) continue;
    if (key == "nameserver") {
      // Nameservers after the second are only counted.
      if (servers == 0) out.primary_dns = value;
      if (servers == 1) out.secondary_dns = value;
      servers++;
    } else if (key == "domain") {
      // A later domain line overrides an earlier one.
      out.domain = value;
    } else if (key == "search" && search.empty()) {
      search = value;
    }
  }
  // The first search domain serves only when no domain line was seen.
  if (out.domain.empty()) out.domain = search;
  return out;
}

bool disk_total_bytes(const std::string& path, uint64_t& bytes) {
  struct statvfs s;
  if (statvfs(path.c_str(), &s) != 0) return false;
  // Block count times fragment size: 1000 blocks of 4096 bytes give 4096000.
  bytes = static_cast<uint64_t>(s.f_blocks) * static_cast<uint64_t>(s.f_frsize);
  return true;
}

}  // namespace plat
