# Sources of a unity-built library that are compiled on their own, from the repository root: each defines a
# name or a namespace alias at file scope (in an unnamed namespace) that another source of its library defines too. Naming the two
# apart, or sharing the one definition, takes a source off the list. The network's operation tables are
# apart as they define and undefine their macros per source (and are split to compile side by side).
set(ORVEL_UNITY_APART
    match3/engine/board/chessboard/ChessboardProp.cpp
    match3/engine/chips/specials/ChipRainbow.cpp
    net/NetworkEventOperations.cpp
    net/NetworkGuildOperations.cpp
    net/NetworkOperations.cpp
    net/NetworkRankOperations.cpp
)
