/*
 * Builds the case document from its name and input-screen flag.
 */
#include "app/klvwin_doc.h"

CKLVwinDoc::CKLVwinDoc(std::string name, bool inputScreen)
    : m_name(std::move(name)), m_bInputScreen(inputScreen) {}

CKLVwinDoc::~CKLVwinDoc() = default;
