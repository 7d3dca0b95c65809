// Every display module back to its program-image values, for tests that start the display
// without the rest of the program.
#pragma once

namespace display {

// Runs each display module's init in the order app::InitModules runs them (graphics start-up
// globals, views, colour scheme, layout, texts with Language from the environment, zoom, chain
// drawing, which gives the simulation its DrawChain). The program itself calls
// the inits one by one from app::InitModules, between those of the other modules.
void ResetDisplayModules();

}  // namespace display
