/*
 * Both calls start and stop nothing; 0 is the only id given.
 */
#include "interchange/dde_server.h"

std::uint32_t DdeServerInit() { return 0; }

void DdeServerUninit(std::uint32_t inst) {
  if (inst == 0) return;
}
