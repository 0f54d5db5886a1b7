include_guard(GLOBAL)
# Loopback HTTP servers for tests of the HTTP client and of everything that downloads. Debian builds
# cpp-httplib as a shared library; its header must see the same feature macros as the library (pkg-config
# gives them), or the classes' layouts differ. Test programs that need it check `TARGET orvel_test_loopback`.
pkg_check_modules(CPP_HTTPLIB IMPORTED_TARGET GLOBAL cpp-httplib)
if(CPP_HTTPLIB_FOUND)
    add_library(orvel_test_loopback STATIC ${CMAKE_CURRENT_LIST_DIR}/LoopbackServer.cpp)
    target_include_directories(orvel_test_loopback PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(orvel_test_loopback PUBLIC PkgConfig::CPP_HTTPLIB OpenSSL::SSL OpenSSL::Crypto
                                                     Threads::Threads)

    # The scripted game server of the network tests (it enciphers the account channel with app/'s AES).
    if(TARGET orvel_shell)
        add_library(orvel_test_game_server STATIC ${CMAKE_CURRENT_LIST_DIR}/GameServerFake.cpp)
        target_link_libraries(orvel_test_game_server PUBLIC orvel_test_loopback orvel_shell orvel_schema_protocol)
    endif()
else()
    message(WARNING "cpp-httplib not found: the tests that need a loopback HTTP server are not built")
endif()
