// What the NETWORK job makes of the form its panel filled in: the output names in the chosen
// folder, which depend on filter mode (the box and an STA file together), and the flags and
// inputs handed to the engine unchanged.
#include <QTest>

#include "network_form.h"
#include "network_thread.h"

class JobFormsTest : public QObject {
    Q_OBJECT

  private slots:
    void network_form_names_the_outputs_data();
    void network_form_names_the_outputs();
};

void JobFormsTest::network_form_names_the_outputs_data() {
    QTest::addColumn<bool>("filter");
    QTest::addColumn<QString>("sta");
    QTest::addColumn<QString>("prefix");  // of the report, link and annotation file names
    QTest::addColumn<QString>("new_rdf");
    QTest::addColumn<QString>("new_fasta");
    QTest::newRow("FDI only") << false << QString() << "brenn_No_Filter_" << QString() << QString();
    QTest::newRow("filter") << true << "/data/run.sta"
                            << "brenn_Filter_"
                            << "/out/brenn_Filter_New_RDF.rdf"
                            << "/out/brenn_Filter_New_RDF.fasta";
    // The panel never submits the box without an STA file; the names then stay unfiltered.
    QTest::newRow("box without STA")
        << true << QString() << "brenn_No_Filter_" << QString() << QString();
}

void JobFormsTest::network_form_names_the_outputs() {
    QFETCH(bool, filter);
    QFETCH(QString, sta);
    QFETCH(QString, prefix);
    QFETCH(QString, new_rdf);
    QFETCH(QString, new_fasta);
    brenn::NetworkForm form;
    form.fdi = "/data/run.fdi";
    form.isogg = "/data/isogg.txt";
    form.sta = sta;
    form.rdf = filter ? "/data/run.rdf" : QString();
    form.filter = filter;
    form.annotation_enabled = true;
    form.annotation = "/data/ngs.txt";
    form.output_folder = "/out";

    const brenn::NetworkOutputs outputs = brenn::network_outputs(form);
    QCOMPARE(outputs.report, "/out/" + prefix + "Report.txt");
    QCOMPARE(outputs.link, "/out/" + prefix + "Link.xml");
    QCOMPARE(outputs.annotation, "/out/" + prefix + "Annotation.txt");
    QCOMPARE(outputs.new_rdf, new_rdf);
    QCOMPARE(outputs.new_fasta, new_fasta);

    const brenn::NetworkParams params = brenn::network(form).params();
    QCOMPARE(QString::fromStdString(params.report_file_path), outputs.report);
    QCOMPARE(QString::fromStdString(params.link_file_path), outputs.link);
    QCOMPARE(QString::fromStdString(params.annotation_file_path), outputs.annotation);
    QCOMPARE(params.filter_recurrent_mutation, filter);
    QCOMPARE(params.generate_new_rdf, filter);
    QCOMPARE(params.fdi_file_path, std::string("/data/run.fdi"));
    QCOMPARE(params.isogg_file_path, std::string("/data/isogg.txt"));
    QCOMPARE(QString::fromStdString(params.sta_file_path), sta);
    QCOMPARE(QString::fromStdString(params.rdf_file_path), form.rdf);
    QVERIFY(params.snp_annotation_enabled);
    QCOMPARE(params.snp_annotation_file_path, std::string("/data/ngs.txt"));
}

QTEST_MAIN(JobFormsTest)
#include "job_forms_test.moc"
