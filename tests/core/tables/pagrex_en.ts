<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>Pagrex</name>
    <message id="shared">
        <source>Shared</source>
        <translation>Shared</translation>
    </message>
    <message id="only_english">
        <source>Only English</source>
        <translation>Only English</translation>
    </message>
</context>
</TS>
