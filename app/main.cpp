#include "platform/core/Log.h"

int main(int argc, char** argv) {
    orvel::platform::log::Info("orvel starting");
    return 0;
}
