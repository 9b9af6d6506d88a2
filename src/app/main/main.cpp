// The program's entry: wx starts the application object.
#include "app/app.h"

wxIMPLEMENT_APP(CKLVwinApp);
