# Sourced by the web scripts: the environment Debian's emscripten needs to run well.
# emcc's JavaScript tools need Debian's node modules (acorn); calling python directly avoids a slow
# shim; node 20 runs emcc's output only without its experimental fetch.
export NODE_PATH=/usr/share/nodejs
export EMSDK_PYTHON=/usr/bin/python3
export EMCC_SKIP_SANITY_CHECK=1
