#pragma once
// The whole task library in one include.
#include "engine/task/Task.h"
#include "engine/task/TaskCompletionSource.h"
#include "engine/task/TaskScheduler.h"
#include "engine/task/Waits.h"
#include "engine/task/WhenAll.h"
