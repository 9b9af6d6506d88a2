#pragma once
// Gives the section-sheet dialog its CAD output and A3 print, which the
// section-sheet builder of the interchange subsystem provides.
namespace qv {
void InstallSectionSheetOutputs();
}
