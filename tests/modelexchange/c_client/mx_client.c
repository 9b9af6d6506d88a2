/* A C99 client of the model-exchange library: loads it at run time,
 * resolves every export and walks a model it builds itself.
 *   mx_client LIB           run the checks (exit status 0 when all hold)
 *   mx_client --offsets     print the records' sizes and field offsets */
#include <dlfcn.h>
#include <math.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include "modelexchange/include/H_QklvIn5.h"

/* One name list, laid out by hand. */
/* clang-format off */
#define EXPORTS(X)                                                                                  \
  X(Init) X(Exit) X(Test) X(Load) X(OpenSelect) X(OpenCadFile) X(GetModelBottom) X(GetShapeCount)   \
  X(GetCoordinats) X(GetSlideCoordinats) X(GetShapeName) X(AddShape) X(CreatePolygon)               \
  X(CreatePolygon_RoundEdge) X(GetPolyInner) X(FindPolygon) X(GetCrossPointsByPolygon)              \
  X(GetTisoProperty) X(GetCasePac) X(SetSlideShape) X(GetSlidePointsCount) X(GetSlidePoint)         \
  X(GetPolygonNodes) X(GetNodeCount) X(GetNode) X(GetPolygonCount) X(GetPolygonLink)                \
  X(GetLinkCount_Poly) X(GetLink_Poly) X(GetBlankCount) X(GetPolygonLink_Blank)                     \
  X(GetLinkCount_Blank) X(GetLink_Blank) X(GetPolygonLink_Waterline) X(GetLinkCount_Waterline)      \
  X(GetLink_Waterline)
/* clang-format on */

#define DECLARE(name) static __typeof__(&H_QklvIn_##name) p_##name;
EXPORTS(DECLARE)

static int failures = 0;
#define CHECK(cond)                                                            \
  do {                                                                         \
    if (!(cond)) {                                                             \
      fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
      ++failures;                                                              \
    }                                                                          \
  } while (0)

static void print_offsets(void) {
  /* Name lists laid out by hand: the formatter takes the calls of T and C for one statement. */
  /* clang-format off */
  printf("QklvTisoRecord %zu", sizeof(QklvTisoRecord));
#define T(f) printf(" %s=%zu", #f, offsetof(QklvTisoRecord, f));
  T(text0) T(name) T(color) T(gammaSat) T(gammaT) T(phi) T(cohesion) T(value6) T(value7) T(value8)
  T(strengthIncrease)
#undef T
  printf("\nQklvCaseRecord %zu", sizeof(QklvCaseRecord));
#define C(f) printf(" %s=%zu", #f, offsetof(QklvCaseRecord, f));
  C(caseName) C(lineName) C(remarks) C(xLeft) C(xRight) C(yTop) C(yBottom) C(siUnit) C(regDistOn)
  C(regDist) C(nu0) C(fitWtoG) C(isBunbo) C(reserved) C(ganmaW) C(repeatSetting)
#undef C
  printf("\n");
  /* clang-format on */
}

/* Two squares side by side sharing the edge x = 10; each comes back as one
 * stratum polygon of the terrain. */
static void build_two_squares(void) {
  const double ax[] = {0, 10, 10, 0}, ay[] = {0, 0, 10, 10};
  const double bx[] = {10, 20, 20, 10}, by[] = {0, 0, 10, 10};
  p_Init();
  CHECK(p_AddShape(6, 4, ax, ay) == 0);
  CHECK(p_AddShape(6, 4, bx, by) == 1);
}

static void check_mesh(void) {
  int na[4], nb[4], k;
  double x[500], y[500];
  build_two_squares();
  CHECK(p_GetPolygonCount() == 2);
  CHECK(p_GetNodeCount() == 6);
  CHECK(p_GetPolygonNodes(x, y) == 6);
  CHECK(p_GetPolygonLink(0, na) == 4);
  CHECK(p_GetPolygonLink(1, nb) == 4);
  /* The shared edge's corners are the same nodes in both link lists. */
  for (k = 0; k < 4; ++k) {
    double ax, ay;
    int j;
    CHECK(p_GetNode(na[k], &ax, &ay) == 1);
    for (j = 0; j < 4; ++j) {
      double bx, by;
      p_GetNode(nb[j], &bx, &by);
      if (ax == bx && ay == by) CHECK(na[k] == nb[j]);
    }
    CHECK(p_GetLink_Poly(0, k) == na[k]);
  }
}

static void check_exact_nodes(void) {
  const double ax[] = {0, 10, 10}, ay[] = {0, 0, 10};
  const double bx[] = {10 + 1e-12, 20, 20}, by[] = {0, 0, 10};
  p_Init();
  p_AddShape(6, 3, ax, ay);
  p_AddShape(6, 3, bx, by);
  CHECK(p_GetNodeCount() == 6); /* 1e-12 apart: two nodes */
}

static void check_node_cap(void) {
  /* 130 squares in a row, apart: 520 distinct corners, 500 nodes. */
  int i, nodes[4];
  p_Init();
  for (i = 0; i < 130; ++i) {
    const double x0 = i * 20.0;
    const double x[] = {x0, x0 + 10, x0 + 10, x0}, y[] = {0, 0, 10, 10};
    p_AddShape(6, 4, x, y);
  }
  CHECK(p_GetNodeCount() == 500);
  nodes[0] = nodes[1] = nodes[2] = nodes[3] = 77;
  CHECK(p_GetPolygonLink(129, nodes) == 4);
  CHECK(nodes[0] == 77 && nodes[3] == 77); /* beyond the cap: untouched */
  CHECK(p_GetLink_Poly(129, 0) == -1);     /* the cached row says "none" */
}

int main(int argc, char** argv) {
  void* lib;
  char text[32];
  QklvCaseRecord rec;
  if (argc == 2 && strcmp(argv[1], "--offsets") == 0) {
    print_offsets();
    return 0;
  }
  if (argc != 2) {
    fprintf(stderr, "usage: %s LIBRARY | --offsets\n", argv[0]);
    return 2;
  }
  lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    fprintf(stderr, "%s\n", dlerror());
    return 1;
  }
#define RESOLVE(name)                                       \
  *(void**)(&p_##name) = dlsym(lib, "H_QklvIn_" #name);     \
  if (!p_##name) {                                          \
    fprintf(stderr, "missing export H_QklvIn_%s\n", #name); \
    return 1;                                               \
  }
  EXPORTS(RESOLVE)

  memset(text, 'x', sizeof text);
  CHECK(p_Test(text) == 1);
  CHECK(memcmp(text, "H_QklvIn.dll Test", 18) == 0 && text[18] == 'x');

  p_Init();
  p_Init();
  p_Exit();
  p_Exit();
  CHECK(p_GetShapeCount(0) == -1);

  memset(&rec, 0x5a, sizeof rec);
  p_Init();
  p_GetCasePac(&rec); /* no case: untouched */
  CHECK(((unsigned char*)&rec)[0] == 0x5a && ((unsigned char*)&rec)[sizeof rec - 1] == 0x5a);

  check_mesh();
  check_exact_nodes();
  check_node_cap();
  p_Exit();
  dlclose(lib);
  if (failures) fprintf(stderr, "%d checks failed\n", failures);
  return failures ? 1 : 0;
}
