/*
 * H_QklvIn5.h: the model-exchange library (libH_QklvIn5.so).
 *
 * Another program opens a Quenvale data file or a CAD drawing through these
 * functions and reads the model out as shapes, stratum polygons, a
 * node-and-link mesh, slip-surface points and case data.  C99 and C++.
 *
 * Calling contract (docs/model-exchange.md):
 *  - one thread: the exports share one process-wide state without locks;
 *    call them from the thread that loaded the library, never overlapping;
 *  - every array and buffer belongs to the caller and is sized by the
 *    caller for the largest shape, list or name it asks for (no export
 *    takes a size); a null array or buffer is never written;
 *  - no export throws or aborts: failures come back as the documented
 *    failure value.
 * Shape kinds: 0 terrain, 1 stratum line, 2 water level, 3 slip surface,
 * 6 stratum polygons of the current case's active terrain.
 * Texts are CP932 (Shift-JIS), zero-terminated.
 */
#ifndef H_QKLVIN5_H
#define H_QKLVIN5_H

#include <stdint.h>

#if defined(QKLV_BUILDING_LIBRARY)
#define QKLV_API __attribute__((visibility("default")))
#else
#define QKLV_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Stratum property of a stratum polygon (H_QklvIn_GetTisoProperty).  The
 * library writes the fields' 148 bytes (offsets 0 to 147); the tail padding
 * of natural alignment (sizeof 152) is never written. */
typedef struct QklvTisoRecord {
  char text0[42];           /*   0: stratum name (property text 0) */
  char name[42];            /*  42: display name, as GetShapeName gives it */
  uint32_t color;           /*  84: colour 0x00BBGGRR */
  double gammaSat;          /*  88: saturated unit weight */
  double gammaT;            /*  96: wet unit weight */
  double phi;               /* 104: internal friction angle (degrees) */
  double cohesion;          /* 112: cohesion c */
  double value6;            /* 120: strength-increase coefficient k */
  double value7;            /* 128: reference elevation H */
  double value8;            /* 136: residual pore-pressure ratio */
  int32_t strengthIncrease; /* 144: values 6 and 7 switched on */
} QklvTisoRecord;

/* Case-wide data of the current case (H_QklvIn_GetCasePac).  The library
 * writes every field but `reserved` (offsets 0 to 323 without 308 to 311);
 * the tail padding (sizeof 328) is never written. */
typedef struct QklvCaseRecord {
  char caseName[82];     /*   0 */
  char lineName[82];     /*  82: survey-line name of the site */
  char remarks[84];      /* 164: remarks of the site */
  double xLeft;          /* 248: site range */
  double xRight;         /* 256 */
  double yTop;           /* 264 */
  double yBottom;        /* 272 */
  int32_t siUnit;        /* 280: SI units of the file */
  int32_t regDistOn;     /* 284: regular slice width switched on */
  double regDist;        /* 288: regular slice width */
  int32_t nu0;           /* 296 */
  int32_t fitWtoG;       /* 300: water level fitted to the ground (the file's) */
  int32_t isBunbo;       /* 304 */
  int32_t reserved;      /* 308: not written */
  double ganmaW;         /* 312: unit weight of water */
  int32_t repeatSetting; /* 320: the case has repeated-arc settings */
} QklvCaseRecord;

/* State */
QKLV_API void H_QklvIn_Init(void);
QKLV_API void H_QklvIn_Exit(void);
QKLV_API int H_QklvIn_Test(char* text); /* writes 18 bytes; 1 */

/* Opening */
QKLV_API int H_QklvIn_Load(const char* path);
QKLV_API int H_QklvIn_OpenSelect(char* pathOut);
QKLV_API int H_QklvIn_OpenCadFile(char* reserved, int showTerrain, int showStrata, int showWater,
                                  int showSlip, int extendedFilter);
QKLV_API double H_QklvIn_GetModelBottom(void);

/* Shapes, polygons, slip surface, case */
QKLV_API int H_QklvIn_GetShapeCount(int kind);
QKLV_API int H_QklvIn_GetCoordinats(int kind, int index, double* x, double* y, int* style);
QKLV_API int H_QklvIn_GetSlideCoordinats(int kind, int index, double* x, double* y, int* style,
                                         int* strengthType);
QKLV_API int H_QklvIn_GetShapeName(int kind, int index, char* name);
QKLV_API int H_QklvIn_AddShape(int kind, int count, const double* x, const double* y);
QKLV_API int H_QklvIn_CreatePolygon(double value);
QKLV_API int H_QklvIn_CreatePolygon_RoundEdge(void);
QKLV_API int H_QklvIn_GetPolyInner(int index, double* x, double* y);
QKLV_API int H_QklvIn_FindPolygon(double x, double y);
QKLV_API int H_QklvIn_GetCrossPointsByPolygon(double x1, double y1, double x2, double y2, double* x,
                                              double* y);
QKLV_API int H_QklvIn_GetTisoProperty(QklvTisoRecord* out, int index);
QKLV_API void H_QklvIn_GetCasePac(QklvCaseRecord* out);
QKLV_API int H_QklvIn_SetSlideShape(int count, const double* x, const double* y, const int* style);
QKLV_API int H_QklvIn_GetSlidePointsCount(void);
QKLV_API int H_QklvIn_GetSlidePoint(int index, double* x, double* y, int* isArc, double* arc);

/* Mesh */
QKLV_API int H_QklvIn_GetPolygonNodes(double* x, double* y);
QKLV_API int H_QklvIn_GetNodeCount(void);
QKLV_API int H_QklvIn_GetNode(int index, double* x, double* y);
QKLV_API int H_QklvIn_GetPolygonCount(void);
QKLV_API int H_QklvIn_GetPolygonLink(int index, int* nodes);
QKLV_API int H_QklvIn_GetLinkCount_Poly(int index);
QKLV_API int H_QklvIn_GetLink_Poly(int polygon, int k);
QKLV_API int H_QklvIn_GetBlankCount(void);
QKLV_API int H_QklvIn_GetPolygonLink_Blank(int index, int* nodes);
QKLV_API int H_QklvIn_GetLinkCount_Blank(int index);
QKLV_API int H_QklvIn_GetLink_Blank(int blank, int k);
QKLV_API int H_QklvIn_GetPolygonLink_Waterline(int* nodes);
QKLV_API int H_QklvIn_GetLinkCount_Waterline(void);
QKLV_API int H_QklvIn_GetLink_Waterline(int index, double* x, double* y);

#ifdef __cplusplus
}
#endif

#endif /* H_QKLVIN5_H */
