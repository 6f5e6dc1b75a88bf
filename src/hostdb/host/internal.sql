-- Internal tables of the host database: logins, the role and settings. Their names carry no
-- schema, so no translated statement names them, and the session authorizer denies them to
-- every statement a session runs. Passwords are PBKDF2-HMAC-SHA256 hashes with a salt of
-- their own and the iteration count they were made with.

CREATE TABLE HOSTDB_USER (
    USER_NAME VARCHAR2(30) NOT NULL PRIMARY KEY,
    PASSWORD_SALT BLOB NOT NULL,
    PASSWORD_ITERATIONS NUMBER(10) NOT NULL,
    PASSWORD_HASH BLOB NOT NULL,
    ALL_COMPANIES NUMBER(1) NOT NULL DEFAULT 0
);

-- The companies a user may see when ALL_COMPANIES is 0.
CREATE TABLE HOSTDB_USER_EMPRESA (
    USER_NAME VARCHAR2(30) NOT NULL,
    CODIGO_EMPRESA NUMBER NOT NULL,
    PRIMARY KEY (USER_NAME, CODIGO_EMPRESA)
);

CREATE TABLE HOSTDB_ROLE (
    ROLE_NAME VARCHAR2(30) NOT NULL PRIMARY KEY,
    PASSWORD_SALT BLOB NOT NULL,
    PASSWORD_ITERATIONS NUMBER(10) NOT NULL,
    PASSWORD_HASH BLOB NOT NULL
);

CREATE TABLE HOSTDB_SETTING (
    NAME VARCHAR2(30) NOT NULL PRIMARY KEY,
    VALUE VARCHAR2(200)
);
INSERT INTO HOSTDB_SETTING (NAME, VALUE) VALUES ('CLOCK_OFFSET_SECONDS', '0');
