// The player state's server seam tests on the request layer and the scripted game server: the same tests
// as on the recording fake, with every request and reply going over the wire.

#include "NetworkSeamServer.h"
#include "player/PlayerServerSeamTests.h"

namespace orvel::player::test {

INSTANTIATE_TYPED_TEST_SUITE_P(Network, PlayerServerSeam, ::testing::Types<net::test::NetworkSeamServer>);

} // namespace orvel::player::test
