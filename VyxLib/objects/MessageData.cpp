/*
 * Gives a message its class identity and a heap copy through the copy constructor.
 */
#include "VyxLib/objects/MessageData.h"

const char* CMessageData::GetClassName() const { return "CMessageData"; }

bool CMessageData::IsKindOf(const char*) const { return false; }

CMessageData* CMessageData::Clone() const { return new CMessageData(*this); }
