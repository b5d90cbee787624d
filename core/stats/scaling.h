#pragma once

// Classical multidimensional scaling (Torgerson 1952; Gower 1966) of the pairwise Phi_ST
// matrix: the populations as points in a plane whose distances come as close as two axes
// allow to the matrix taken as distances. With D the matrix (negative Phi_ST, an estimate
// below a true value of zero, set to zero), B = -1/2 J D^2 J with J the centring matrix;
// the axes are B's two largest eigenvalues' eigenvectors scaled by their roots, and an
// axis's share of the variation is its eigenvalue over the sum of the positive ones. The
// eigenvectors come from Eigen's symmetric solver; each axis's sign is fixed so that its
// largest coordinate is positive, so the plot does not flip between builds.

#include <cstddef>
#include <optional>
#include <vector>

namespace brenn::stats {

struct Scaling {
    std::vector<double> axis1, axis2;  // one coordinate per population
    double share1 = 0, share2 = 0;     // of the variation, 0 to 1
};

// None when fewer than three points are given or the matrix has no positive eigenvalue.
std::optional<Scaling> classical_scaling(const std::vector<std::vector<double>>& distances);

}  // namespace brenn::stats
