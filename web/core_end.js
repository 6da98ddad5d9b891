return createDeckslabPage;
}
