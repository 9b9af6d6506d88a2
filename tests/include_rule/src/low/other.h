#pragma once
// A header of the low library.
