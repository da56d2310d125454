#pragma once
// The cache schema: six mirror tables dropped and created empty at every
// start, the settings table t_local_setting kept from one start to the next,
// and six indexes. The default settings rows are written by a step that its
// own unit registers here; the data module runs it after each schema build.

#include <functional>

namespace DataSchemaService {

// Builds the tables (one transaction) and the indexes (a second one); true when
// all exist afterwards.
bool func_DbSchema();

// The default-rows writer, registered at start (tests register a fake).
using TInitSetLocalDbStep = std::function<void()>;
void proc_SetInitSetLocalDbStep(TInitSetLocalDbStep step);
// Runs the registered writer; nothing when none is registered.
void proc_RunInitSetLocalDbStep();

}  // namespace DataSchemaService
