# The AMOVA of R's ade4 on the haplotypes and populations `brenn stats` wrote, as the oracle
# of stats_ade4_mega.sh. Distances are made here afresh from the haplotypes' sequences (the
# number of differing characters, passed to ade4 as Euclidean distances, which it squares).
# Prints one "design statistic value p_value" line per Phi and one "design source sigma
# percent" line per variance component.
suppressMessages(library(ade4))
args <- commandArgs(TRUE)
h <- read.delim(args[1], colClasses = "character", check.names = FALSE)
groups <- read.delim(args[2], header = TRUE)
permutations <- as.integer(args[3])
pops <- colnames(h)[-(1:2)]
counts <- as.data.frame(lapply(h[pops], as.numeric))
colnames(counts) <- pops
rownames(counts) <- h$haplotype
seqs <- do.call(rbind, strsplit(h$sequence, ""))
first <- matrix(seqs[1, ], nrow(seqs), ncol(seqs), byrow = TRUE)
m <- (seqs != first) * 1
distances <- as.dist(sqrt(m %*% t(1 - m) + (1 - m) %*% t(m)))
supergroup <- groups$super_pop[match(pops, groups$pop)]

report <- function(design, a, names) {
  comp <- a$componentsofcovariance
  for (k in seq_along(names))
    cat(design, names[k], sprintf("%.17g", comp[k, 1]), sprintf("%.17g", comp[k, 2]), "\n", sep = "\t")
  set.seed(20261219)
  r <- randtest(a, nrepet = permutations)
  phis <- a$statphi
  for (k in seq_len(nrow(phis))) {
    stat <- rownames(phis)[k]
    p <- if (inherits(r, "krandtest")) r$pvalue[r$names == stat] else r$pvalue
    cat(design, stat, sprintf("%.17g", phis[k, 1]), sprintf("%.17g", p), "\n", sep = "\t")
  }
}
report("populations", amova(counts, distances),
       c("Among populations", "Within populations"))
report("groups", amova(counts, distances, data.frame(g = factor(supergroup))),
       c("Among groups", "Among populations within groups", "Within populations"))
