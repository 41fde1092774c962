#pragma once

/// The host calls these when it starts and before it ends. Calling either twice is harmless.
void InitCommandsBase();
void UninitCommandsBase();
