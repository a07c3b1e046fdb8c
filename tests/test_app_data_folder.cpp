// The data folder: where it is, how it is made, and a player that still plays
// when it cannot be used.
#include "platform/data_folder.h"
#include "support/main_window.h"

#include <QFileInfo>
#include <sys/stat.h>

namespace {

// Sets (or, with nullptr, unsets) an environment variable for one scope.
class EnvVar {
public:
    EnvVar(const char* name, const char* value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~EnvVar() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

int modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

} // namespace

TEST(DataFolder, ChosenFromTheEnvironment) {
    fixtures::ProgramFolder here; // also the current folder, for relative names
    const QString home = here.file("home");
    EnvVar homeVar("HOME", QFile::encodeName(home).constData());
    struct Case {
        const char* data;
        const char* xdg;
        QString want;
    };
    const Case cases[] = {
        {"/srv/kavelo-data/", "/x/share", "/srv/kavelo-data"},
        {"records", "/x/share", here.file("records")}, // relative: below the current folder
        {nullptr, "/x/share", "/x/share/kavelo"},
        {"", "/x/share", "/x/share/kavelo"},               // empty counts as unset
        {nullptr, "share", home + "/.local/share/kavelo"}, // a relative XDG_DATA_HOME is ignored
        {nullptr, nullptr, home + "/.local/share/kavelo"},
    };
    for (const Case& c : cases) {
        EnvVar data("KAVELO_DATA_DIR", c.data);
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(platform::dataFolderPath(), QDir::cleanPath(c.want))
            << (c.data ? c.data : "-") << " " << (c.xdg ? c.xdg : "-");
    }
}

TEST(DataFolder, MadePrivateWithItsParents) {
    fixtures::ProgramFolder here;
    const QString dir = here.file("a/b/kavelo");
    EXPECT_EQ(platform::prepareDataFolder(dir), QString());
    EXPECT_TRUE(QFileInfo(dir).isDir());
    EXPECT_EQ(modeOf(dir), 0700);
    EXPECT_EQ(modeOf(here.file("a")), 0700);

    // An existing folder is used as it is.
    QDir().mkpath(here.file("shared"));
    QFile::setPermissions(here.file("shared"), QFileDevice::Permissions(0x7755));
    const int before = modeOf(here.file("shared"));
    EXPECT_EQ(platform::prepareDataFolder(here.file("shared")), QString());
    EXPECT_EQ(modeOf(here.file("shared")), before);
}

TEST(DataFolder, ReasonWhenItCannotBeUsed) {
    fixtures::ProgramFolder here;
    fixtures::writeFile(here.file("plain"), "x");
    EXPECT_EQ(platform::prepareDataFolder(here.file("plain")), "Not a directory");
    EXPECT_EQ(platform::prepareDataFolder(here.file("plain/kavelo")), "Not a directory");
    if (::geteuid() != 0) { // root writes anywhere
        QDir().mkpath(here.file("locked"));
        QFile::setPermissions(here.file("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(platform::prepareDataFolder(here.file("locked/kavelo")), "Permission denied");
        EXPECT_EQ(platform::prepareDataFolder(here.file("locked")), "Permission denied");
        QFile::setPermissions(here.file("locked"), QFileDevice::ReadOwner |
                                                       QFileDevice::WriteOwner |
                                                       QFileDevice::ExeOwner);
    }
}

// The player started from another folder keeps its records in the data folder.
TEST_F(MainWindowTest, KeepsItsDataInTheDataFolderNotTheCurrentOne) {
    EXPECT_EQ(State().ProgramDir, QDir::cleanPath(folder.path()));
    fixtures::ProgramFolder elsewhere; // a new current folder
    form.reset();
    qputenv("KAVELO_DATA_DIR", QFile::encodeName(folder.file("data")));
    form = std::make_unique<TMainForm>();
    EXPECT_EQ(State().ProgramDir, folder.file("data"));
    EXPECT_TRUE(QFileInfo(folder.file("data")).isDir());
    EXPECT_EQ(modeOf(folder.file("data")), 0700);
    EXPECT_EQ(DataPath("Kavelo_lists"), folder.file("data/Kavelo_lists"));
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}

TEST_F(MainWindowTest, AnUnusableDataFolderIsNamedAndFilesStillPlay) {
    form.reset();
    fixtures::writeFile(folder.file("plain"), "x");
    const QString dir = folder.file("plain/kavelo");
    qputenv("KAVELO_DATA_DIR", QFile::encodeName(dir));
    platform::startScript();
    form = std::make_unique<TMainForm>();
    form->show();
    ASSERT_TRUE(waitFor([] { return !platform::script().messages.isEmpty(); }, 5000));
    const QString message = platform::script().messages.first();
    EXPECT_TRUE(message.contains(dir)) << message.toStdString();
    EXPECT_TRUE(message.contains("Not a directory")) << message.toStdString();

    openViaDialog(fixtures::media("video320.mp4"));
    EXPECT_TRUE(waitFor([] { return State().Playing && enginePosition() > 0; }, 10000));
}
