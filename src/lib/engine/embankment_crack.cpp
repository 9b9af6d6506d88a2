/*
 * Maps a case's address to its crack in one process-wide table, each access under the same mutex.
 * The address is only a key, so an entry left behind would apply to a later case at that address.
 */
#include "lib/engine/embankment_crack.h"

#include <map>
#include <mutex>

namespace qv::engine {
namespace {

std::mutex& Lock() {
  static std::mutex m;
  return m;
}
std::map<const CCase*, EmbankmentCrack>& Registry() {
  static std::map<const CCase*, EmbankmentCrack> r;
  return r;
}

}  // namespace

void SetEmbankmentCrack(const CCase* c, const EmbankmentCrack& crack) {
  if (!c) return;
  std::lock_guard<std::mutex> g(Lock());
  if (crack.IsSet()) Registry()[c] = crack;
  else Registry().erase(c);
}

// Returns a copy, so the caller holds no reference into the table after the lock is released.
EmbankmentCrack EmbankmentCrackOf(const CCase* c) {
  std::lock_guard<std::mutex> g(Lock());
  const auto it = Registry().find(c);
  return it == Registry().end() ? EmbankmentCrack{} : it->second;
}

}  // namespace qv::engine
