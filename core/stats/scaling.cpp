#include "stats/scaling.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>

namespace brenn::stats {

std::optional<Scaling> classical_scaling(const std::vector<std::vector<double>>& distances) {
    const auto n = static_cast<Eigen::Index>(distances.size());
    if (n < 3)
        return std::nullopt;
    Eigen::MatrixXd d2(n, n);
    for (Eigen::Index i = 0; i < n; ++i)
        for (Eigen::Index j = 0; j < n; ++j) {
            const double d = std::max(distances[i][j], 0.0);
            d2(i, j) = d * d;
        }
    const Eigen::MatrixXd centre = Eigen::MatrixXd::Identity(n, n) -
                                   Eigen::MatrixXd::Constant(n, n, 1.0 / static_cast<double>(n));
    const Eigen::MatrixXd b = -0.5 * centre * d2 * centre;
    const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> solver(b);
    if (solver.info() != Eigen::Success)
        return std::nullopt;
    // Eigen gives the eigenvalues in increasing order.
    const Eigen::VectorXd& values = solver.eigenvalues();
    double positive = 0;
    for (Eigen::Index k = 0; k < n; ++k)
        positive += std::max(values(k), 0.0);
    if (positive <= 0)
        return std::nullopt;
    Scaling s;
    auto axis = [&](Eigen::Index k, std::vector<double>& out, double& share) {
        const double value = std::max(values(k), 0.0);
        Eigen::VectorXd v = solver.eigenvectors().col(k) * std::sqrt(value);
        Eigen::Index largest = 0;
        v.cwiseAbs().maxCoeff(&largest);
        if (v(largest) < 0)
            v = -v;
        out.assign(v.data(), v.data() + n);
        share = value / positive;
    };
    axis(n - 1, s.axis1, s.share1);
    axis(n - 2, s.axis2, s.share2);
    return s;
}

}  // namespace brenn::stats
