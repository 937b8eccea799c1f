#pragma once

#include "platform/qsf3/CQSFXmlFile.h"
#include "platform/win/CString.h"

// The survey's date as "YYYY-MM-DD": the earlier of the job's date and the date the data were
// created (attribute "date" of SiteDefinition/Job and of Data/CreatedBy). A text counts only
// when it holds a real calendar date in its first ten characters. Without either, `out` stays
// as it was and the result is false. The current node is the same afterwards.
bool ReadCollectionDate(KTQ::CQSFXmlFile& xml, CString& out);
