#pragma once
// Stand-in of the unit model (unit animation: unit model and model
// attachments), which replaces this header: a unit model that owns no
// subject and draws nothing; subjects only keep a pointer to it.
class CUnitModel {};
