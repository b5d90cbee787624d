#pragma once

// One small genotype data set written in every form a genotype source reads: PED/MAP, a PLINK
// binary trio, VCF text (lines of the usual shape, or lines our own reader leaves to htslib),
// bgzipped VCF and BCF. Every form holds the same samples, sexes, SNPs and allele pairs, so that
// every source can be held to the same results (genotype_source_test.cpp).
//
// The calls are the .bed file's two-bit codes: 0 allele 1 twice, 1 missing, 2 allele 1 then
// allele 2, 3 allele 2 twice. The VCF's REF is allele 1 and its ALT allele 2; men's homozygous
// and missing calls are haploid there ("0", "1", "."), every other call diploid.

#include <htslib/hts.h>
#include <htslib/vcf.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "genotypes/genotype_inputs.h"
#include "support/temp_dir.h"

namespace genotype_data {

using Alleles = std::vector<std::pair<std::string, std::string>>;

// SNPs of one-character and of longer alleles.
inline Alleles mixed_alleles() {
    return {{"A", "G"}, {"C", "T"}, {"TTC", "T"}, {"G", "0"}, {"T", "TA"}, {"A", "C"}};
}
// One-character alleles only, with those the symbols recode and a first allele "0" (PLINK
// writes it for a SNP of one allele).
inline Alleles short_alleles() {
    return {{"A", "G"}, {"C", "T"}, {"I", "D"}, {"G", "0"}, {"0", "T"}, {"1", "2"}};
}

struct Data {
    std::vector<std::string> ids;    // sample IDs; family IDs are "F" and the sample's number
    std::vector<std::string> sexes;  // "1", "2" or "0", which every form can hold
    std::vector<std::string> names, positions;  // of the SNPs, all on chromosome Y
    Alleles alleles;
    std::vector<std::vector<unsigned>> codes;  // [sample][SNP]

    // The sample's pairs as a PED line writes them after its sixth field.
    std::string pairs(std::size_t sample) const {
        std::string text;
        for (std::size_t k = 0; k < alleles.size(); ++k) {
            const auto& [a1, a2] = alleles[k];
            const unsigned code = codes[sample][k];
            text += code == 1 ? " 0 0" : " " + (code == 3 ? a2 : a1) + " " + (code == 0 ? a1 : a2);
        }
        return text;
    }
};

// `samples` samples (not a multiple of four, so that the last byte of every .bed row is padded)
// over six SNPs, with every code drawn: homozygous calls; missing calls in women (but at SNP 1)
// and often at SNP 4; heterozygous calls at SNP 5; SNP 3 has one allele only. Samples without
// sex code are women or men by a draw.
inline Data draw_data(std::size_t samples, const Alleles& alleles = mixed_alleles()) {
    const char* const sexes[] = {"1", "1", "1", "2", "0", "0"};
    std::uint32_t state = 777;
    const auto draw = [&](std::uint32_t n) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % n;
    };
    Data d;
    d.alleles = alleles;
    std::vector<bool> woman;
    for (std::size_t s = 0; s < samples; ++s) {
        const char* sex = sexes[draw(6)];
        woman.push_back(sex[0] == '2' || (sex[0] != '1' && draw(2) == 0));
        d.ids.push_back("id" + std::to_string(s));
        d.sexes.emplace_back(sex);
    }
    d.codes.assign(samples, std::vector<unsigned>(alleles.size()));
    for (std::size_t k = 0; k < alleles.size(); ++k) {
        d.names.push_back("rs" + std::to_string(k));
        d.positions.push_back(std::to_string(100 * (k + 1)));
        for (std::size_t s = 0; s < samples; ++s) {
            unsigned code = k == 3 || draw(2) == 0 ? 0u : 3u;
            if (woman[s] ? k != 1 || draw(10) == 0 : draw(k == 4 ? 6 : 200) == 0)
                code = 1;
            else if (k == 5 && draw(40) == 0)
                code = 2;
            d.codes[s][k] = code;
        }
    }
    return d;
}

inline std::string fam_lead(const Data& d, std::size_t s) {
    return "F" + std::to_string(s) + " " + d.ids[s] + " 0 0 " + d.sexes[s] + " -9";
}

// d.ped and d.map.
inline brenn::GenotypeInputs write_ped(const TempDir& dir, const Data& d) {
    std::string ped;
    for (std::size_t s = 0; s < d.ids.size(); ++s)
        ped += fam_lead(d, s) + d.pairs(s) + "\n";
    std::string map;
    for (std::size_t k = 0; k < d.names.size(); ++k)
        map += "Y " + d.names[k] + " 0 " + d.positions[k] + "\n";
    brenn::GenotypeInputs in;
    in.format = brenn::GenotypeFormat::Ped;
    in.genotype_file_path = dir.write("d.ped", ped);
    in.map_file_path = dir.write("d.map", map);
    return in;
}

// d.bed, d.bim and d.fam.
inline brenn::GenotypeInputs write_bed(const TempDir& dir, const Data& d) {
    std::string fam;
    for (std::size_t s = 0; s < d.ids.size(); ++s)
        fam += fam_lead(d, s) + "\n";
    std::string bim;
    std::string bed = "\x6c\x1b\x01";
    const std::size_t row_bytes = (d.ids.size() + 3) / 4;
    for (std::size_t k = 0; k < d.names.size(); ++k) {
        bim += "Y " + d.names[k] + " 0 " + d.positions[k] + " " + d.alleles[k].first + " " +
               d.alleles[k].second + "\n";
        std::string row(row_bytes, '\0');
        for (std::size_t s = 0; s < d.ids.size(); ++s)
            row[s / 4] = static_cast<char>(row[s / 4] | (d.codes[s][k] << (2 * (s % 4))));
        bed += row;
    }
    brenn::GenotypeInputs in;
    in.format = brenn::GenotypeFormat::PlinkBinary;
    in.genotype_file_path = dir.write("d.bed", bed);
    in.map_file_path = dir.write("d.bim", bim);
    in.fam_file_path = dir.write("d.fam", fam);
    return in;
}

// How the VCF's lines are written: of the usual shape, or with a second FORMAT field, which our
// own line reader leaves to htslib.
enum class VcfLineShape { usual, htslib };

// d.vcf and the sex file sex.txt that names every sample.
inline brenn::GenotypeInputs write_vcf(const TempDir& dir, const Data& d,
                                       VcfLineShape shape = VcfLineShape::usual) {
    const bool usual = shape == VcfLineShape::usual;
    std::string vcf =
        "##fileformat=VCFv4.2\n"
        "##contig=<ID=Y>\n"
        "##FORMAT=<ID=GT,Number=1,Type=String,Description=\"Genotype\">\n"
        "##FORMAT=<ID=DP,Number=1,Type=Integer,Description=\"depth\">\n"
        "#CHROM\tPOS\tID\tREF\tALT\tQUAL\tFILTER\tINFO\tFORMAT";
    std::string sex;
    for (std::size_t s = 0; s < d.ids.size(); ++s) {
        vcf += "\t" + d.ids[s];
        sex += d.ids[s] + " " + d.sexes[s] + "\n";
    }
    vcf += "\n";
    const char* const diploid[4] = {"0/0", "./.", "0/1", "1/1"};
    const char* const haploid[4] = {"0", ".", "0/1", "1"};
    for (std::size_t k = 0; k < d.names.size(); ++k) {
        vcf += "Y\t" + d.positions[k] + "\t" + d.names[k] + "\t" + d.alleles[k].first + "\t" +
               d.alleles[k].second + "\t.\t.\t.\t" + (usual ? "GT" : "GT:DP");
        for (std::size_t s = 0; s < d.ids.size(); ++s) {
            const unsigned code = d.codes[s][k];
            vcf += '\t';
            vcf += d.sexes[s] == "1" ? haploid[code] : diploid[code];
            if (!usual)
                vcf += ":" + std::to_string(s % 9);
        }
        vcf += "\n";
    }
    brenn::GenotypeInputs in;
    in.format = brenn::GenotypeFormat::Vcf;
    in.genotype_file_path = dir.write("d.vcf", vcf);
    in.sex_file_path = dir.write("sex.txt", sex);
    return in;
}

// Rewrites the plain VCF at `from` as `to` in htslib's `mode` ("wz" bgzipped VCF, "wb" BCF).
inline void convert_vcf(const std::string& from, const std::string& to, const char* mode) {
    htsFile* in = hts_open(from.c_str(), "r");
    ASSERT_NE(in, nullptr);
    bcf_hdr_t* hdr = bcf_hdr_read(in);
    htsFile* out = hts_open(to.c_str(), mode);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(bcf_hdr_write(out, hdr), 0);
    bcf1_t* rec = bcf_init();
    while (bcf_read(in, hdr, rec) == 0)
        ASSERT_EQ(bcf_write(out, hdr, rec), 0);
    bcf_destroy(rec);
    bcf_hdr_destroy(hdr);
    hts_close(out);
    hts_close(in);
}

}  // namespace genotype_data
