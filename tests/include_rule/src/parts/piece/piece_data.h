#pragma once
// A header of the folder piece.
