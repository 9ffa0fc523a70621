#pragma once

#include <QString>

// The folder that the kit's tests use in place of the user's state and settings folders.
QString kitTestHome();
