// orvante-batch: the lesson runner without a window (see app/batch.h).
#include <string>
#include <vector>

#include "app/batch.h"

int main(int argc, char** argv) {
  return app::RunBatch(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0)));
}
