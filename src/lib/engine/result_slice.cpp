/*
 * Adds one record's sums to another by mode; phi, c, alpha, fN and fE stay unchanged.
 */
#include "lib/engine/result_slice.h"

void RESULTSLICE::PlusData(const RESULTSLICE& o, int mode) {
  if (mode == -1 || mode == 1) {
    A += o.A;
    W += o.W;
    l += o.l;
    N += o.N;
    U += o.U;
    S += o.S;
    Se += o.Se;
    Ne += o.Ne;
  }
  if (mode == -1 || mode == 2) {
    T += o.T;
    Te += o.Te;
  }
}
