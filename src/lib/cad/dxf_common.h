#pragma once
// What the DXF writer and reader share: the AutoCAD colour index palette,
// line-type names, layer-name rules and text encoding.

#include <cstdint>
#include <string>
#include <string_view>

namespace qv::cad::dxf {

// The ACI entry (1-255) nearest to an RGB colour; black gives 7, which CAD
// programs draw black on a white sheet and white on a black one.
int NearestAci(std::uint32_t colourRef);
// The RGB colour (COLORREF layout) of an ACI entry; 7 is black here.
std::uint32_t AciColour(int aci);

// DXF line-type names of the line types 0-4.
const char* LineTypeName(int lineType);

// A valid, CP932-encodable DXF layer name for a layer's name (empty: its
// number); characters DXF forbids become "_".
std::string LayerNameFor(std::string_view utf8, int number);

// UTF-8 -> CP932 bytes; characters CP932 lacks become \U+XXXX; control
// characters become spaces.
std::string EncodeText(std::string_view utf8);

// Decodes a file string to UTF-8: `utf8` for AC1021 and later, else CP932
// (`cp932`) or Windows-1252; then \U+XXXX escapes.
std::string DecodeText(std::string_view bytes, bool utf8, bool cp932);

}  // namespace qv::cad::dxf
