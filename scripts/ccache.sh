# SPDX-License-Identifier: MIT
# Sourced from the tree's top: compiled objects kept between runs, and
# between clones of the tree, in ~/.cache/rodid-qtx/ccache (in a Debian
# system of scripts/debian-system.sh, that system's own cache). Paths below
# the tree are handed to the compiler relative to the build (ccache's
# base_dir); the objects hold no path of their own (-ffile-prefix-map).
export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
export CCACHE_DIR=$HOME/.cache/rodid-qtx/ccache CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
